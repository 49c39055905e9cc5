#pragma once
// The caption dialog's font list: every scalable family, sorted, each item 40 pixels high with
// its name in small blue letters over a sample "ABCDabcd" in the font itself.

#include "settings/DocumentOptions.h"

#include <QComboBox>

#include <vector>

inline constexpr int kFontItemHeight = 40;

class CFontPreviewCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CFontPreviewCombo(QWidget* parent = nullptr);
    // Empties the list and adds the installed scalable families with their records.
    void Fill();
    // The selected item's index with its record copied into `record`; -1 and nothing copied
    // when nothing is selected.
    int SelectedFont(LogicalFont& record) const;
    // The record behind an item (the delegate's sample font).
    const LogicalFont* RecordAt(int index) const;

private:
    std::vector<LogicalFont> records_;  // item data holds the index into this
};
