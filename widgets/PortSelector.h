#pragma once

#include <QComboBox>

// The serial port selector: lists the system's serial ports in natural order, refreshes the
// list each time it opens, and takes a typed name or device path confirmed with Enter as a pick,
// whatever the list holds. It remembers the port last picked, so that text typed but not yet
// confirmed can be told apart from the choice.
class PortSelector : public QComboBox {
    Q_OBJECT
public:
    explicit PortSelector(const QString& initial, QWidget* parent = nullptr);

    void showPopup() override;

    // The port last picked (or set with choose()), as the user wrote it.
    QString chosen() const { return chosen_; }
    // Makes name the choice and shows it, without reporting a pick.
    void choose(const QString& name);
    // The text shown, when it is not the choice: typed and not confirmed. Empty otherwise.
    QString unconfirmedText() const;

    // Port names as the system reports them, in natural order (ttyS2 before ttyS10).
    static QStringList systemPorts();

signals:
    // The user picked a port from the list or confirmed a typed name.
    void picked(const QString& name);
    // The user clicked the selector (opening its list).
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirmTyped();
    void pick(const QString& name);
    void refresh();

    QString chosen_;
};
