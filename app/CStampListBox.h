#pragma once
// The stamp picker's list: one 114-pixel item per stamp entry, its preview centred above its
// name, the selected item red with pale yellow text, the others pale yellow with blue text.

#include <QListWidget>

#include <string>
#include <vector>

inline constexpr int kStampItemHeight = 114;
inline constexpr int kStampListWidth = 124;

class CStampListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CStampListBox(QWidget* parent = nullptr);
    // Empties the list and adds the entries (full paths, already in list order) with their
    // previews.
    void Fill(const std::vector<std::string>& entries);
    QString EntryAt(int row) const;
};
