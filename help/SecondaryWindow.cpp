#include "help/SecondaryWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

constexpr QSize WindowFrame{8, 34}; // borders and caption bar around the client area, px
constexpr int FormFontPoints = 8;
constexpr QSize ButtonSize{75, 25}; // px

void applyTextBoxColours(QWidget& form)
{
    // From the theme itself: the window's own palette may not have taken a new theme yet.
    const QPalette theme = QApplication::palette(&form);
    QPalette palette = form.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, theme.color(group, QPalette::Base));
        palette.setColor(group, QPalette::WindowText, theme.color(group, QPalette::Text));
    }
    form.setPalette(palette);
}

// Takes the text box colours of a new theme when the desktop's theme changes.
class ThemeFollower : public QObject {
public:
    explicit ThemeFollower(QWidget& form) : QObject(&form), form_(form)
    {
        form.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &form_ && event->type() == QEvent::ApplicationPaletteChange)
            applyTextBoxColours(form_);
        return false;
    }

private:
    QWidget& form_;
};

} // namespace

void setUpSecondaryWindow(QWidget& form, const QString& name, const QString& caption,
                          QSize outerSize)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    form.setWindowFlag(Qt::Window); // its own window, though the main window owns it
    form.setWindowModality(Qt::NonModal);
    form.setAttribute(Qt::WA_QuitOnClose, false); // only the main window ends the program
    QFont font = QApplication::font();
    font.setPointSize(FormFontPoints);
    form.setFont(font);
    form.resize(outerSize - WindowFrame);
    auto* escape = new QShortcut(QKeySequence::Cancel, &form);
    QObject::connect(escape, &QShortcut::activated, &form, &QWidget::close);
}

void centreOnScreen(QWidget& form, QSize outerSize)
{
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2));
}

void paintAsTextBox(QWidget& form)
{
    applyTextBoxColours(form);
    form.setAutoFillBackground(true);
    new ThemeFollower(form);
}

QLabel* createBoldLabel(QWidget& form, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, &form);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QPushButton* createCloseButton(QWidget& form, const QString& caption)
{
    auto* button = new QPushButton(caption, &form);
    button->setObjectName("Button1");
    button->setFixedSize(ButtonSize);
    return button;
}
