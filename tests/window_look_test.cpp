#include "console/Startup.h"
#include "support/ConsoleFixture.h"
#include "widgets/LinkLabel.h"
#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them.
double luminance(const QColor& c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour most of the area shows when the widget is drawn: its background there.
QColor backgroundOf(QWidget* widget, QRect area = {})
{
    const QImage image = widget->grab().toImage();
    if (area.isNull()) area = widget->rect();
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int best = -1;
    for (const auto& [rgb, n] : counts) {
        if (n > best) most = rgb, best = n;
    }
    return QColor(most);
}

// A dark desktop theme: light type on dark grey.
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    return dark;
}

constexpr double ReadableContrast = 4.5;

} // namespace

using WindowLook = ConsoleFixture;

TEST_F(WindowLook, EveryEditableControlHasANameOfItsOwn)
{
    // Fields are told apart within what frames them: a group box, or else the page.
    auto frameOf = [](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<QGroupBox*>(p) || p->objectName().startsWith("Tab") ||
                p->objectName().startsWith("LMDTabSheet"))
                return p;
        }
        return static_cast<QWidget*>(nullptr);
    };
    std::map<QWidget*, QStringList> namesByFrame;
    int fields = 0;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QLineEdit*>(w);
        // The line edit inside a spin edit or a list is part of that control.
        const QWidget* parent = w->parentWidget();
        if (!field || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QComboBox*>(parent))
            continue;
        ++fields;
        const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << "no name: " << w->objectName().toStdString();
        QStringList& names = namesByFrame[frameOf(w)];
        EXPECT_FALSE(names.contains(name))
            << w->objectName().toStdString() << " shares the name " << name.toStdString();
        names << name;
    }
    EXPECT_GT(fields, 100);

    struct Case {
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"TimingSense1", "Sense"},
        {"TimingBlind1", "Blind"},
        {"TimingReset1", "Reset"},
        {"DebitValue", "Debit Value (83h)"},
        {"WriteMaxCash", "Write MaxCash Value (B0h)"},
        {"IPAddress", "IP Address"},
        {"Subnet", "Subnet"},
        {"Gateway", "Gateway"},
        {"BillCurrCode1", "Currency Code #1"},
        {"LMDEdit29", "2nd Line Unable to read card"},
        {"PrinterHeader8", "Header #8"},
        {"DataSentBuffer", "Sent Packets"},
    };
    for (const Case& c : cases) {
        QWidget* w = control(c.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), c.name);
    }
    // A list is named by its value on this desktop; its label reaches screen readers as the
    // label relation, as a buddy's does for every field.
    QAccessibleInterface* ports = QAccessible::queryAccessibleInterface(control("nrDeviceBox1"));
    QStringList labels;
    for (const auto& [label, relation] : ports->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains("COM Port")) << labels.join(", ").toStdString();
}

TEST_F(WindowLook, AtItsFirstSizeTheRegionsStandAsLaidOut)
{
    screen->show();
    struct Region {
        const char* control;
        QRect rect;
    };
    const Region regions[] = {
        {"Help", {16, 1, 129, 24}},
        {"About", {170, 0, 97, 25}},
        {"Exit", {312, 1, 97, 24}},
        {"LMDPageControl2", {0, 40, 209, 497}},
        {"CommandBox", {208, 28, 569, 361}},
        {"TabCoinCurrency", {208, 88, 561, 305}},
        {"ResponseBox", {216, 392, 553, 145}},
        {"Panel1", {0, 538, 769, 25}},
        {"DataSentBuffer", {64, 18, 481, 60}},
        {"DataReceivedBuffer", {64, 80, 481, 60}},
    };
    const QSize first = screen->size();
    EXPECT_EQ(screen->minimumSize(), first);

    // Enlarged: the logs take the room, the status bar keeps to the bottom edge.
    screen->resize(first + QSize(400, 300));
    EXPECT_EQ(control("ResponseBox")->geometry(), QRect(216, 392, 953, 445));
    EXPECT_EQ(control("Panel1")->geometry(), QRect(0, 838, 1169, 25));
    EXPECT_EQ(control("Panel1")->geometry().bottom(), screen->height() - 1);
    const QRect sent = control("DataSentBuffer")->geometry();
    const QRect received = control("DataReceivedBuffer")->geometry();
    EXPECT_EQ(sent, QRect(64, 18, 881, 210));
    EXPECT_EQ(received.top(), sent.bottom() + 3); // the gap they had
    EXPECT_EQ(received.height(), 210);
    EXPECT_LE(received.bottom(), control("ResponseBox")->height() - 1);
    for (const char* fixed : {"Help", "About", "Exit", "CommandBox", "TabCoinCurrency"}) {
        const auto* region =
            std::find_if(std::begin(regions), std::end(regions),
                         [&](const Region& r) { return !qstrcmp(r.control, fixed); });
        EXPECT_EQ(control(fixed)->geometry(), region->rect) << fixed;
    }

    // Below its first size it does not go; back at it, everything is where it was.
    screen->resize(400, 300);
    EXPECT_EQ(screen->size(), first);
    for (const Region& r : regions)
        EXPECT_EQ(control(r.control)->geometry(), r.rect) << r.control;
}

TEST_F(WindowLook, SettingPagesShowTheirTextsWholeAndApart)
{
    screen->show();
    auto* tabs = control<MultiRowTabs>("TabCoinCurrency");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (QLineEdit* edit : tabs->currentWidget()->findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            const QRect inside =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const QString shown = edit->text().remove(QRegularExpression("\\s+$"));
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), inside.width() - 4)
                << edit->objectName().toStdString() << " cuts off " << shown.toStdString();
        }
    }

    // The conversion note's longest line ends well before the format note begins.
    tabs->setCurrentWidget(control("LMDTabSheet21"));
    QApplication::processEvents();
    QLabel* note = nullptr;
    QLabel* format = nullptr;
    for (QLabel* label : tabs->currentWidget()->findChildren<QLabel*>()) {
        if (label->text().startsWith("Note: Left column")) note = label;
        if (label->text().startsWith("Format:")) format = label;
    }
    ASSERT_TRUE(note && format);
    int longest = 0;
    for (const QString& line : note->text().split(u'\n'))
        longest = qMax(longest, note->fontMetrics().horizontalAdvance(line));
    const int noteEnd = note->mapTo(screen.get(), QPoint(longest, 0)).x();
    EXPECT_GE(format->mapTo(screen.get(), QPoint(0, 0)).x() - noteEnd, 8);
}

TEST_F(WindowLook, OnlyThePacketsCaptionIsBold)
{
    EXPECT_TRUE(control("ResponseBox")->font().bold());
    for (const char* name : {"DataSentBuffer", "DataReceivedBuffer", "Label1", "Label7", "Button1"})
        EXPECT_FALSE(control(name)->font().bold()) << name;
}

// Every text checked against the background it is drawn on, in the window as it stands.
static void expectReadable(MainScreen& screen)
{
    auto* tabs = screen.findChild<MultiRowTabs*>("TabCoinCurrency");
    MultiRowTabBar* bar = tabs->tabBar();
    const QColor captions = bar->palette().color(QPalette::WindowText);
    for (int i : {0, 5, tabs->currentIndex()}) {
        const QRect tab = bar->tabRect(i).adjusted(2, 2, -2, -2);
        EXPECT_GE(contrast(captions, backgroundOf(bar, tab)), ReadableContrast)
            << tabs->tabText(i).toStdString();
    }

    auto* link = screen.findChild<LinkLabel*>("WebSiteAccess");
    EXPECT_GE(
        contrast(link->palette().color(QPalette::WindowText), backgroundOf(link->parentWidget())),
        ReadableContrast);

    // The fixed pairs keep both their colours.
    for (const char* name : {"PortShow", "CommStatus", "APIStatus"}) {
        auto* label = screen.findChild<QLabel*>(name);
        const QColor text = label->palette().color(QPalette::WindowText);
        EXPECT_GE(contrast(text, backgroundOf(label)), ReadableContrast) << name;
        EXPECT_GT(backgroundOf(label).lightness(), 200) << name << " lost its cream";
    }

    const std::pair<const char*, const char*> windows[] = {{"About", "AboutForm"},
                                                           {"Help", "HelpForm"}};
    for (const auto& [button, name] : windows) {
        screen.findChild<QPushButton*>(button)->click();
        auto* form = screen.findChild<QWidget*>(name);
        QApplication::processEvents();
        QColor text = form->palette().color(QPalette::WindowText);
        if (auto* label = form->findChild<QLabel*>("Label1"))
            text = label->palette().color(QPalette::WindowText);
        EXPECT_GE(contrast(text, backgroundOf(form)), ReadableContrast) << name;
        form->hide();
    }
}

TEST(DarkTheme, TextStaysReadableWhenTheWindowOpensInItOrTheThemeChanges)
{
    const QPalette light = QApplication::palette();
    for (bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst ? "theme changed while open" : "opened in the theme");
        std::unique_ptr<MainScreen> screen;
        const auto open = [&] {
            screen = createMainScreen(new FakeSerialLink);
            screen->buildDeferredPages();
        };
        if (openFirst) open();
        QApplication::setPalette(darkPalette());
        if (!openFirst) open();
        screen->show();
        QApplication::processEvents();
        expectReadable(*screen);
        screen.reset();
        QApplication::setPalette(light);
    }
}

// The glyphs the window's face draws for a text, in order.
static QList<quint32> glyphsOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

// What the controller sends is shown as Latin-1, whole: every byte a reply can carry is drawn as
// a glyph of its own, a control byte as the face's box. (Without OpenType shaping, which would
// make the window start faster, control bytes are drawn as nothing.)
TEST_F(WindowLook, EveryByteAReplyCanCarryIsDrawn)
{
    const QFont face = screen->font();
    for (int byte = 1; byte < 256; ++byte) {
        // Layout controls move the text on; a soft hyphen shows only where a line breaks.
        if (QByteArrayView("\t\n\f\r\xAD").contains(char(byte))) continue;
        const QString text = QStringLiteral("a%1b").arg(QChar(byte));
        EXPECT_EQ(glyphsOf(text, face).size(), 3) << "byte " << byte;
    }
}
