// The question after a screenshot the desktop refused: with nobody to answer (the message log of
// the tests of the real program) it is logged with the refusal and declined, so no desktop dialog
// waits and no second message follows; any other read passes unchanged.

#include "FakePortal.h"
#include "app/backends/PortalRefusal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>

namespace {

TEST(PortalRefusalTest, ADenialIsAskedAboutAndDeclinedWhereNobodyAnswersOtherReadsPass) {
    TempDir dir;
    const std::string log = dir.file("messages.jsonl");
    qputenv("GRABORA_MESSAGE_LOG", QByteArray::fromStdString(log));
    PortalScreenshot portal;
    TakeFakePortalCalls();

    const ScreenReadResult declined = OfferInteractiveRetry(portal, {{std::nullopt, "denied: how to allow"}, true});
    EXPECT_FALSE(declined.image);
    EXPECT_EQ(declined.error, "") << "the question told the refusal";
    EXPECT_TRUE(TakeFakePortalCalls().empty()) << "no interactive request without a yes";
    QFile logged(QString::fromStdString(log));
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    const QJsonObject question = QJsonDocument::fromJson(logged.readLine()).object();
    EXPECT_EQ(question.value("caption").toString(), "Grabora");
    EXPECT_TRUE(question.value("text").toString().startsWith("denied: how to allow"));

    const ScreenReadResult other = OfferInteractiveRetry(portal, {{std::nullopt, "no portal"}, false});
    EXPECT_EQ(other.error, "no portal");
    qunsetenv("GRABORA_MESSAGE_LOG");
}

}  // namespace
