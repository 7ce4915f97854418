/*
 * Shows the rows of a TFiDirList and lets the directory drive the search. Typed text goes to the
 * directory, which restarts or stops the single-shot timer through the callbacks handed over in
 * the constructor. When the timer fires, the directory is told and the list is redrawn from its
 * rows. SelectRow seeds the search field, runs the dialog modally and turns the chosen list item
 * back into a row index.
 */
#include "ui/forms/form_fidir.h"

#include "ui/FiDir.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TfmFiDir::TfmFiDir(TFiDirList& directory, QWidget* parent) : QDialog(parent), directory_(directory) {
    setObjectName(QStringLiteral("fmFiDir"));
    setWindowTitle(QStringLiteral("Bank ID Lookup"));
    ListView1 = new QTreeWidget;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels(
        {QStringLiteral("Bank ID"), QStringLiteral("Description"), QStringLiteral("Supports")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1, 1);
    layout->addWidget(BuildPanel());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    // Single-shot: each start from the directory restarts the 500 ms wait, so the timer fires
    // once, 500 ms after the last restart.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfmFiDir::Timer1Timer);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TfmFiDir::ListView1DblClick);
    // In order, the callbacks process pending events, start the timer, stop it and report whether
    // it is running. They capture this, so they are only valid while the dialog exists.
    directory_.SetHost({[] { QCoreApplication::processEvents(); }, [this] { Timer1->start(); },
                        [this] { Timer1->stop(); }, [this] { return Timer1->isActive(); }});
    resize(537, 312);
    ListView1->setFocus();
}

// The search field with the two buttons beside it, and the note below them in full: laid out, not
// placed, so the note is never cut at a default width.
QWidget* TfmFiDir::BuildPanel() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The minimum height keeps room for the search row and the note below it.
    Panel1->setMinimumHeight(56);
    edSearch = new QLineEdit;
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(FiDirSearchPlaceholder());
    Label1 = new QLabel(QStringLiteral(
        "Please make sure a bank you choose supports the account type you are converting for"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    btSelect = new QPushButton(QStringLiteral("Select"));
    btSelect->setObjectName(QStringLiteral("btSelect"));
    btSelect->setDefault(true);
    btClose = new QPushButton(QStringLiteral("Close"));
    btClose->setObjectName(QStringLiteral("btClose"));
    QHBoxLayout* search = new QHBoxLayout;
    search->addWidget(edSearch, 1);
    search->addWidget(btSelect);
    search->addWidget(btClose);
    QVBoxLayout* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(search);
    layout->addWidget(Label1);
    connect(btSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited, unlike textChanged, is not emitted by setText, so SelectRow seeding the field
    // does not start a search.
    connect(edSearch, &QLineEdit::textEdited, this, &TfmFiDir::edSearchChange);
    return Panel1;
}

int TfmFiDir::SelectRow() {
    edSearch->setText(directory_.SearchString());
    ShowRows();
    ListView1->setFocus();
    if (exec() != QDialog::Accepted) return -1;
    QTreeWidgetItem* item = ListView1->currentItem();
    // The list is filled in the order of directory_.Rows(), so an item's top-level index is its
    // row index. Close, Escape, or no selected current item answers -1.
    return item && item->isSelected() ? ListView1->indexOfTopLevelItem(item) : -1;
}

void TfmFiDir::ShowRows() {
    // Updates are off while the list is refilled, so it repaints once instead of after each
    // change.
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const TFiDirRow& row : directory_.Rows())
        items.append(new QTreeWidgetItem(QStringList{row.id, row.description, row.supports}));
    ListView1->addTopLevelItems(items);
    // Columns are fitted only when there are rows, so an empty result keeps the previous widths
    // instead of shrinking them to the headers.
    if (!items.isEmpty())
        for (int column = 0; column < 3; ++column)
            ListView1->resizeColumnToContents(column);
    ListView1->setUpdatesEnabled(true);
}

void TfmFiDir::edSearchChange(const QString& text) {
    directory_.SearchChanged(text);
}

void TfmFiDir::Timer1Timer() {
    directory_.TimerFired();
    ShowRows();
}

void TfmFiDir::ListView1DblClick() {
    // Uses the same test as SelectRow, so a double-click that accepts always yields a row index.
    if (ListView1->currentItem() && ListView1->currentItem()->isSelected()) accept();
}

void TfmFiDir::Translate(quint16 iKey, const QString& value) {
    switch (iKey) {
    case 17001:
        setWindowTitle(value);
        break;
    case 17002:
    case 17003:
    case 17004:
        // The three header keys map to columns 0 to 2: for example, 17003 becomes column 1,
        // Description.
        ListView1->headerItem()->setText(iKey - 17002, value);
        break;
    case 17005:
        btSelect->setText(value);
        break;
    case 17006:
        btClose->setText(value);
        break;
    case 17010:
        edSearch->setPlaceholderText(value);
        break;
    default:
        break;
    }
}
