// The dialogs of reading text: the pattern chosen for "Redact text" (an expression that does not
// compile is named and keeps the dialog open) and the corrected text put on the clipboard.

#include "app/RecognisedTextDialog.h"
#include "app/RedactTextDialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

// Each case picks a pattern, types a custom expression, and presses accept; a bad expression must
// leave the dialog unaccepted, give exactly one complaint, and set no expression.
TEST(RedactTextDialog, TheChosenPatternIsTakenAndABadExpressionIsNamedWithTheDialogKept) {
    struct Case {
        TextPattern choice;
        const char* typed;
        bool accepted;
        const char* matching;  // a text the expression finds, when accepted
    };
    const Case cases[] = {
        {TextPattern::EmailAddress, "", true, "write to a.b@example.com"},
        {TextPattern::DigitRun, "", true, "card 4111111111111111"},
        {TextPattern::Custom, "Pro[j]ect", true, "the Project"},
        {TextPattern::Custom, "(ab", false, nullptr},
        {TextPattern::Custom, "", false, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> complaints;
        // The callback collects each complaint so the test can count them and read their wording.
        RedactTextDialog dialog(nullptr, [&](const std::string& text) { complaints.push_back(text); });
        dialog.Choice(c.choice)->setChecked(true);
        dialog.CustomEdit()->setText(QString::fromUtf8(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(complaints.size(), c.accepted ? 0u : 1u) << c.typed;
        if (!c.accepted) {
            // The complaint must quote the text that was typed.
            EXPECT_NE(complaints.front().find(c.typed), std::string::npos) << complaints.front();
            EXPECT_FALSE(dialog.Expression());
            continue;
        }
        ASSERT_TRUE(dialog.Expression());
        // The accepted expression must find its sample text, for example the card number for the
        // digit run.
        EXPECT_TRUE(std::regex_search(std::string(c.matching), *dialog.Expression())) << c.matching;
    }
}

TEST(RedactTextDialog, TypingAnExpressionChoosesIt) {
    RedactTextDialog dialog(nullptr, [](const std::string&) {});
    // The email address pattern is the choice when the dialog opens.
    ASSERT_TRUE(dialog.Choice(TextPattern::EmailAddress)->isChecked());
    // Key presses are sent as a user would type them, rather than setting the text directly.
    QTest::keyClicks(dialog.CustomEdit(), "[0-9]+");
    EXPECT_TRUE(dialog.Choice(TextPattern::Custom)->isChecked());
}

TEST(RecognisedTextDialog, CopyPutsTheCorrectedTextOnTheClipboard) {
    // The clipboard is cleared first, so the later check can pass only because of the click.
    QGuiApplication::clipboard()->clear();
    RecognisedTextDialog dialog("Helo world\n第二行", nullptr);
    // The text is corrected after the dialog is built, so the clipboard must get the edited text,
    // not the text given at construction.
    dialog.TextBox()->setPlainText("Hello world\n第二行");
    QPushButton* copy = nullptr;
    // The Copy button is found by the "&C" mnemonic in its label.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().contains("&C")) copy = button;
    ASSERT_TRUE(copy);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Hello world\n第二行"));
    // Copying also closes the dialog as accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
