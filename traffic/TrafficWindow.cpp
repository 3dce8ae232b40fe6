/*
 * Shows the traffic record in a table through a TrafficModel and adds filtering, a frame count,
 * copying, clearing and a background save. The command box and the find field together set the
 * model's filter, and the model's insert and reset signals drive the scrolling and the count. A
 * save first snapshots the record, or only the shown frames, then asks for a path through
 * chooseFile_ and hands the snapshot to the save job. The job's finished signal restores the Save
 * button and reports a failure through report_. The file chooser and the reporter default to a
 * dialog and a warning box and can be replaced.
 */
#include "traffic/TrafficWindow.h"

#include "link/CommandNames.h"
#include "traffic/FrameText.h"
#include "traffic/SnapshotCopy.h"
#include "traffic/TrafficFile.h"
#include "traffic/TrafficModel.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficSaveJob.h"
#include "widgets/EscapeCloser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each string is both an entry of the dialog's filter list and the value compared with the filter
// the user picked, so the two uses must stay one exact string.
const QString TabSeparatedFiles = QStringLiteral("Tab-separated text (*.tsv *.txt)");
const QString CsvFiles = QStringLiteral("CSV (*.csv)");

// Widths of the columns in characters of the view's font; the text column takes the rest.
constexpr int ColumnChars[] = {13, 10, 28, 7, 36, 18, 22};

} // namespace

// model_ and saveJob_ must exist before buildControls, which gives the table its model and
// connects the save controls to the job.
TrafficWindow::TrafficWindow(traffic::TrafficRecord& record, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(record)
{
    setObjectName(QStringLiteral("TrafficWindow"));
    setWindowTitle(QStringLiteral("Traffic"));
    model_ = new traffic::TrafficModel(record_, this);
    // The model gets the palette here and again on every palette change in changeEvent.
    model_->setPalette(palette());
    saveJob_ = new traffic::TrafficSaveJob(this);
    buildControls();
    resize(1100, 480);
    closeOnEscape(*this);

    // Defaults, replaced by setFileChooser and setMessageReporter.
    chooseFile_ = [this] { return chooseFileWithDialog(); };
    report_ = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };

    // Follows new frames only while the user keeps the view at its end.
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // Read before the rows arrive, because inserting them raises the scroll bar's maximum; a
        // view already at its end is what counts as following.
        const QScrollBar* bar = table_->verticalScrollBar();
        following_ = bar->value() == bar->maximum();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        // A user who had scrolled up keeps the place they were reading.
        if (following_) table_->scrollToBottom();
        updateCount();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset the view goes to the end, whatever following_ held.
        table_->scrollToBottom();
        updateCount();
    });
    // Sets the first count before any row arrives.
    updateCount();
}

void TrafficWindow::buildControls()
{
    auto* commandLabel = new QLabel(QStringLiteral("&Command:"), this);
    commandFilter_ = new QComboBox(this);
    commandFilter_->setObjectName(QStringLiteral("CommandFilter"));
    commandFilter_->setAccessibleName(QStringLiteral("Command filter"));
    // This first item carries no data, so its currentData() is invalid and applyFilter then sets
    // no command.
    commandFilter_->addItem(QStringLiteral("All commands"));
    for (const commands::CommandName& c : commands::Names)
        commandFilter_->addItem(traffic::commandLabel(c.command), c.command);
    commandLabel->setBuddy(commandFilter_);

    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    textFilter_ = new QLineEdit(this);
    textFilter_->setObjectName(QStringLiteral("TextFilter"));
    textFilter_->setAccessibleName(QStringLiteral("Text filter"));
    textFilter_->setPlaceholderText(QStringLiteral("text, hex bytes, command or verdict"));
    textFilter_->setClearButtonEnabled(true);
    findLabel->setBuddy(textFilter_);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("FrameCount"));
    shownOnly_ = new QCheckBox(QStringLiteral("Save s&hown rows only"), this);
    shownOnly_->setObjectName(QStringLiteral("SaveShownOnly"));
    save_ = new QPushButton(QStringLiteral("&Save…"), this);
    save_->setObjectName(QStringLiteral("SaveButton"));
    auto* clear = new QPushButton(QStringLiteral("C&lear"), this);
    clear->setObjectName(QStringLiteral("ClearButton"));
    clear->setAccessibleDescription(QStringLiteral("Empties the traffic record"));

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("TrafficTable"));
    table_->setAccessibleName(QStringLiteral("Traffic record"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->setTabKeyNavigation(false);
    QHeaderView* rows = table_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of the font's height plus 4 px, so long frames never make a row taller.
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* columns = table_->horizontalHeader();
    // A column of 13 characters with an 8 px '0' becomes 104 px wide.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Sizes only the listed columns; the stretched last column takes whatever width is left.
    for (int c = 0; c < static_cast<int>(std::size(ColumnChars)); ++c)
        columns->resizeSection(c, ColumnChars[c] * charWidth);
    columns->setStretchLastSection(true);

    auto* copy = new QAction(QStringLiteral("&Copy"), table_);
    copy->setShortcut(QKeySequence::Copy);
    // Limited to the table, so Ctrl+C in the find field still copies the field's own text.
    copy->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(copy);
    // The view itself would copy only the current cell.
    table_->installEventFilter(this);
    // The context menu lists the table's actions, so Copy is also reached by right-click.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(commandLabel);
    top->addWidget(commandFilter_);
    top->addWidget(findLabel);
    top->addWidget(textFilter_, 1);
    top->addWidget(count_);
    top->addWidget(shownOnly_);
    top->addWidget(save_);
    top->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    // The save row sits below the table and stays hidden until saveClick shows it.
    layout->addWidget(buildSaveStatus());

    // Both filter controls lead to applyFilter, which rebuilds the whole filter from both of them.
    connect(commandFilter_, &QComboBox::currentIndexChanged, this, &TrafficWindow::applyFilter);
    connect(textFilter_, &QLineEdit::textChanged, this, &TrafficWindow::applyFilter);
    connect(save_, &QPushButton::clicked, this, &TrafficWindow::saveClick);
    // Clear acts on the record itself, not on the model.
    connect(clear, &QPushButton::clicked, this, [this] { record_.clear(); });
    connect(copy, &QAction::triggered, this, &TrafficWindow::copySelection);
}

QWidget* TrafficWindow::buildSaveStatus()
{
    // The widget is hidden at the end of this method and shown only while a save runs.
    saveStatus_ = new QWidget(this);
    saveProgress_ = new QProgressBar(saveStatus_);
    saveProgress_->setObjectName(QStringLiteral("SaveProgress"));
    saveProgress_->setAccessibleName(QStringLiteral("Save progress"));
    saveProgress_->setFormat(QStringLiteral("Saving %p%"));
    cancelSave_ = new QPushButton(QStringLiteral("Ca&ncel save"), saveStatus_);
    cancelSave_->setObjectName(QStringLiteral("CancelSaveButton"));
    cancelSave_->setAccessibleName(QStringLiteral("Cancel save"));
    cancelSave_->setAccessibleDescription(
        QStringLiteral("Stops the save; the file stays as it was"));
    auto* row = new QHBoxLayout(saveStatus_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(saveProgress_, 1);
    row->addWidget(cancelSave_);
    saveStatus_->hide();

    connect(cancelSave_, &QPushButton::clicked, saveJob_, &traffic::TrafficSaveJob::cancel);
    connect(saveJob_, &traffic::TrafficSaveJob::progressed, saveProgress_,
            [this](std::size_t written) { saveProgress_->setValue(static_cast<int>(written)); });
    connect(saveJob_, &traffic::TrafficSaveJob::finished, this, &TrafficWindow::saveFinished);
    return saveStatus_;
}

void TrafficWindow::setFileChooser(std::function<QString()> chooser)
{
    chooseFile_ = std::move(chooser);
}

void TrafficWindow::setMessageReporter(std::function<void(const QString&)> reporter)
{
    report_ = std::move(reporter);
}

void TrafficWindow::applyFilter()
{
    const QVariant command = commandFilter_->currentData();
    std::optional<std::uint8_t> only;
    // Only a valid value sets a command; the code is narrowed to one byte.
    if (command.isValid()) only = static_cast<std::uint8_t>(command.toUInt());
    // A fresh filter replaces the previous one on every change to either control.
    model_->setFilter(traffic::TrafficFilter(only, textFilter_->text()));
}

void TrafficWindow::updateCount()
{
    const int shown = model_->rowCount();
    // The total comes from the record, not the model; for example "12 of 340 frames" while
    // filtered, or "340 frames" otherwise.
    count_->setText(model_->isFiltered()
                        ? QStringLiteral("%1 of %2 frames").arg(shown).arg(record_.size())
                        : QStringLiteral("%1 frames").arg(shown));
}

void TrafficWindow::copySelection()
{
    // One index per fully selected row, in selection order.
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    // Sorting puts the rows in table order, whatever order they were selected in.
    std::sort(selected.begin(), selected.end());
    QString text;
    for (const QModelIndex& row : selected) {
        for (int c = 0; c < model_->columnCount(); ++c) {
            // Columns are tab-separated, and each row ends with a newline.
            if (c != 0) text += QLatin1Char('\t');
            text += model_->index(row.row(), c).data().toString();
        }
        text += QLatin1Char('\n');
    }
    // With nothing selected, the clipboard keeps what it held.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

QString TrafficWindow::chooseFileWithDialog()
{
    // The quoted parts of the pattern stay literal, so the name is "traffic-", then the current
    // date and time, then ".tsv".
    const QString suggested = QDir::home().filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("'traffic-'yyyyMMdd-hhmmss'.tsv'")));
    // The dialog starts on tab-separated text and writes the user's choice back into filter.
    QString filter = TabSeparatedFiles;
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save Traffic"), suggested,
                                     TabSeparatedFiles + QStringLiteral(";;") + CsvFiles, &filter);
    // The extension is added only when CSV was picked and the path lacks it; picking tab-separated
    // text adds nothing.
    if (!path.isEmpty() && filter == CsvFiles && !path.endsWith(QStringLiteral(".csv")))
        path += QStringLiteral(".csv");
    return path;
}

void TrafficWindow::saveClick()
{
    // A click while a save runs does nothing.
    if (saveJob_->isRunning()) return;
    // The file holds what the record holds now, however long the choice of a file takes and
    // whatever the record takes in or gives up while the file is written.
    auto frames = std::make_unique<traffic::SnapshotCopy>(
        record_, shownOnly_->isChecked() ? model_->shownFrames() : nullptr);
    frames->copyInSlices();
    const QString path = chooseFile_();
    // An empty path means the user cancelled, and the snapshot is dropped unused.
    if (path.isEmpty()) return;
    // Taken before frames is moved into the job, after which it can no longer be read.
    const int total = static_cast<int>(frames->size());
    // If the job refuses to start, the window stays as it was and no progress is shown.
    if (!saveJob_->start(path, traffic::formatForFile(path), std::move(frames))) return;

    // A snapshot of 0 frames still gets the range 0 to 1, since QProgressBar shows a busy
    // indicator when both ends of its range are 0.
    saveProgress_->setRange(0, std::max(total, 1));
    saveProgress_->setValue(0);
    saveProgress_->setAccessibleDescription(
        QStringLiteral("Saving to %1").arg(QDir::toNativeSeparators(path)));
    saveStatus_->show();
    // Where the pressed button was, so that the keyboard stays within reach of the save; the
    // window may not be active again yet after the file dialog, hence its focus widget.
    if (focusWidget() == save_) cancelSave_->setFocus();
    // Stays disabled until saveFinished.
    save_->setEnabled(false);
}

void TrafficWindow::saveFinished(traffic::SaveOutcome outcome, const QString& error)
{
    save_->setEnabled(true);
    // The Cancel button is about to hide, so the focus moves back to Save rather than being lost.
    if (focusWidget() == cancelSave_) save_->setFocus();
    saveStatus_->hide();
    // Only a failure is reported; any other outcome closes the status row silently.
    if (outcome != traffic::SaveOutcome::Failed) return;
    // The path comes from the job, which holds the file it was started with.
    report_(QStringLiteral("The traffic could not be saved to %1: %2\n"
                           "Nothing was removed from the record; choose another place.")
                .arg(QDir::toNativeSeparators(saveJob_->path()), error));
}

bool TrafficWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the copy key pressed on the table is taken; every other event goes on unchanged.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelection();
        // Consumed so that the view does not copy just its current cell as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TrafficWindow::changeEvent(QEvent* event)
{
    // Keeps the model's colours in step with a new theme.
    if (event->type() == QEvent::PaletteChange) model_->setPalette(palette());
    QWidget::changeEvent(event);
}
