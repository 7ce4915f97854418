// The small non-modal dialog of a long file search: which file is looked for, which folder is
// being searched, and a Stop button. A search reports to it through TFileSearchProgressHook, so
// the searcher needs no widget type.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

class TfmFileSearchProgress : public QDialog {
    Q_OBJECT

public:
    explicit TfmFileSearchProgress(QWidget* parent = nullptr);

    void SetLookingFor(const QString& aFileName);
    // Shows the folder and lets pending window messages run.
    void SetEnteredDirectory(const QString& aDirectory);
    // The dialog was closed or Stop was pressed.
    bool Stopped() const { return stopped_; }

    // Translation by numbered keys: 18001 the caption, 18002 the Stop button; others ignored.
    void Translate(int iKey, const QString& value);
    QString GetTranslateSectionName() const { return QStringLiteral("TfmFileSearchProgress"); }
    void PostTranslate() {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;

private:
    QLabel* laLookingFor = nullptr;
    QLabel* laEnteredDirectory = nullptr;
    QPushButton* Button1 = nullptr;
    bool stopped_ = false;
};

// What a file search calls while it runs, with the dialog behind it: Poll often (true when the
// user asked to stop), EnteredDirectory for every folder. The dialog opens once the search has
// run for half a second and is freed with the hook.
class TFileSearchProgressHook {
public:
    using TickSource = std::function<qint64()>;

    explicit TFileSearchProgressHook(QString lookingFor, TickSource ticks = {});
    ~TFileSearchProgressHook();
    TFileSearchProgressHook(const TFileSearchProgressHook&) = delete;
    TFileSearchProgressHook& operator=(const TFileSearchProgressHook&) = delete;

    // ShowProgressForm of the searcher: messages run at most every 100 ms; the dialog appears
    // after 500 ms. True once the user has stopped the search.
    bool Poll();
    void EnteredDirectory(const QString& folder);
    // The searcher's per-folder report: shows the folder, polls, answers false once stopped.
    // The hook must not outlive this object.
    std::function<bool(const QString& enteredDirectory)> SearchHook();
    TfmFileSearchProgress* Dialog() const { return dialog_; }

private:
    QString lookingFor_;
    TickSource ticks_;
    qint64 first_ = 0;
    qint64 last_ = 0;
    bool stopped_ = false;
    QPointer<TfmFileSearchProgress> dialog_;
};
