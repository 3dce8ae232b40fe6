#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
namespace traffic {
class TrafficModel;
class TrafficRecord;
class TrafficSaveJob;
enum class SaveOutcome;
} // namespace traffic

// The traffic record as a table: every frame with its time, direction, command, bytes, text and
// verdict. Follows new frames unless the user has scrolled up; filters, copies, saves (in the
// background, with progress and a cancel), clears.
class TrafficWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrafficWindow(traffic::TrafficRecord& record, QWidget* parent = nullptr);

    // Asks where to save; an empty path means the user cancelled. A file dialog by default.
    void setFileChooser(std::function<QString()> chooser);
    // Tells the user what went wrong. A warning box by default.
    void setMessageReporter(std::function<void(const QString&)> reporter);

    QTableView* table() const { return table_; }
    traffic::TrafficModel* model() const { return model_; }

    void saveClick();
    void copySelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    QWidget* buildSaveStatus();
    void saveFinished(traffic::SaveOutcome outcome, const QString& error);
    void applyFilter();
    void updateCount();
    QString chooseFileWithDialog();

    traffic::TrafficRecord& record_;
    traffic::TrafficModel* model_ = nullptr;
    QComboBox* commandFilter_ = nullptr;
    QLineEdit* textFilter_ = nullptr;
    QLabel* count_ = nullptr;
    QCheckBox* shownOnly_ = nullptr;
    QPushButton* save_ = nullptr;
    QTableView* table_ = nullptr;
    QWidget* saveStatus_ = nullptr; // shown while a save runs
    QProgressBar* saveProgress_ = nullptr;
    QPushButton* cancelSave_ = nullptr;
    traffic::TrafficSaveJob* saveJob_ = nullptr;
    bool following_ = true;
    std::function<QString()> chooseFile_;
    std::function<void(const QString&)> report_;
};
