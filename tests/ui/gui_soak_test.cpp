// A long seeded run of random user actions on the window: typing (digits,
// Chinese, control characters, long texts), pasting, Tab and Shift+Tab,
// clicks, Enter, Space and resizing, with every error box closed by OK.
// After each action: the focus is on a control of the tab order, input
// boxes changed only where the user typed or pasted, and every press of the
// button either filled all six result boxes with exactly what the
// calculation gives for the same texts or showed exactly one error box and
// left the results that the failed request had not reached.
//   ctest -L soak   (GEARSPAN_SOAK_ACTIONS overrides the 10000 actions;
//                    GEARSPAN_SOAK_TRACE=1 prints each action)
#include "error_presentation.h"

#include <error_text.h>
#include "gui_test_support.h"
#include "main_window.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <optional>

namespace {

struct Outcome {
    QStringList results;            // delivered before the end or the error
    std::optional<QString> boxText; // the error box text, when the request failed
};

Outcome Calculate(const QStringList& texts)
{
    std::array<QByteArray, 8> bytes;
    gearspan::TInputTexts views;
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = texts[static_cast<qsizetype>(i)].toUtf8();
        views[i] = std::string_view(bytes[i].constData(), static_cast<std::size_t>(bytes[i].size()));
    }
    Outcome outcome;
    try {
        gearspan::CalculateFromTexts(views, [&](int, std::string_view text) {
            outcome.results << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        });
    } catch (const gearspan::Exception& error) {
        outcome.boxText = QString::fromStdString(gearspan::ErrorBoxText(error.Message()));
    }
    gearspan::ResetFloatingPointUnit();
    return outcome;
}

const QList<QStringList> Gears{{"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"},
                               {"25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "-0.16"},
                               {"30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"},
                               {"9", "1", "20", "0", "0", "0", "0", "0"}};

const QStringList GoodTexts{"30", "3", "20", "0", "0.05", "-0.1", "-0.2", "25", "2.5", "12", "0.3", "-0.08", "1e-3",
                            "17", "0.5", "100", "7", "45", "1E2", "-0"};

}  // namespace

class GuiSoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomActions()
    {
        const int actions = qEnvironmentVariableIsSet("GEARSPAN_SOAK_ACTIONS")
                                ? qEnvironmentVariableIntValue("GEARSPAN_SOAK_ACTIONS")
                                : 10000;
        const quint32 seed = 20261215;
        qInfo("seed %u, %d actions", seed, actions);
        random_.seed(seed);

        TForm1 form(106);
        form_ = &form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edits_ = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,  form.Edit5,  form.Edit6,  form.Edit7,
                  form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13, form.Edit14};
        tabOrder_ = {form.Edit1, form.Edit2, form.Edit3, form.Button1, form.Edit4,  form.Edit6,  form.Edit7, form.Edit8,
                     form.Edit5, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13, form.Edit14};
        const QList<QRect> layout = Layout();

        BoxWatcher boxes;
        int presses = 0;
        int failures = 0;
        for (int step = 0; step < actions; ++step) {
            const QStringList before = Texts();
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(tabOrder_.contains(focused), qPrintable(QString("step %1: focus outside the tab order: %2").arg(step).arg(focused ? focused->metaObject()->className() + QString(" ") + focused->objectName() : QString("none"))));
            const qsizetype boxesBefore = boxes.Boxes().size();
            bool pressed = false;
            QLineEdit* focusedBox = qobject_cast<QLineEdit*>(focused);
            QSet<QLineEdit*> typedInto;

            const int action = random_.bounded(13);
            if (qEnvironmentVariableIsSet("GEARSPAN_SOAK_TRACE"))
                qInfo("step %d: action %d", step, action);
            switch (action) {
            case 0:
            case 1:
            case 2:  // typing
                if (focusedBox != nullptr) {
                    if (random_.bounded(2) == 0)
                        QTest::keyClick(focusedBox, Qt::Key_A, Qt::ControlModifier);
                    Type(focusedBox, RandomText());
                    typedInto << focusedBox;
                }
                break;
            case 3: {  // pasting
                QGuiApplication::clipboard()->setText(RandomText());
                QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
                if (focusedBox != nullptr)
                    typedInto << focusedBox;
                break;
            }
            case 4:
            case 5: {  // Tab or Shift+Tab
                const bool back = random_.bounded(2) == 0;
                const qsizetype at = tabOrder_.indexOf(focused);
                QTest::keyClick(focused, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                const qsizetype expected = (at + (back ? tabOrder_.size() - 1 : 1)) % tabOrder_.size();
                QCOMPARE(QApplication::focusWidget(), tabOrder_[expected]);
                break;
            }
            case 6:
            case 7:  // a click on the button, through the window system, scrolled into view first
                form.ScrollBox->ensureWidgetVisible(form.Button1, 0, 0);
                QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                                  form.Button1->mapTo(&form, form.Button1->rect().center()));
                pressed = true;
                break;
            case 8: {  // Enter or Space
                const bool space = random_.bounded(2) == 0;
                QTest::keyClick(focused, space ? Qt::Key_Space : Qt::Key_Return);
                pressed = focused == form.Button1;
                if (space && focusedBox != nullptr)
                    typedInto << focusedBox;
                break;
            }
            case 9: {  // a click into a box
                QLineEdit* box = edits_[random_.bounded(static_cast<int>(edits_.size()))];
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(random_.bounded(box->width()), box->height() / 2));
                QCOMPARE(QApplication::focusWidget(), box);
                break;
            }
            case 10:  // resizing
                form.resize(100 + random_.bounded(800), 80 + random_.bounded(620));
                break;
            case 11:  // keys that must do nothing to the texts
                QTest::keyClick(focused, random_.bounded(2) == 0 ? Qt::Key_Escape : Qt::Key_Left);
                break;
            case 12: {  // a whole gear typed box by box, moving on with Tab
                const QStringList& gear = Gears[random_.bounded(static_cast<int>(Gears.size()))];
                QTest::mouseClick(form.Edit1, Qt::LeftButton);
                for (QLineEdit* box : {form.Edit1, form.Edit2, form.Edit3}) {
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    Type(box, gear[static_cast<qsizetype>(edits_.indexOf(box))]);
                    typedInto << box;
                    QTest::keyClick(box, Qt::Key_Tab);
                }
                QTest::keyClick(form.Button1, Qt::Key_Tab);
                for (QLineEdit* box : {form.Edit4, form.Edit6, form.Edit7, form.Edit8, form.Edit5}) {
                    Type(box, gear[static_cast<qsizetype>(edits_.indexOf(box))]);  // replaces the selected text
                    typedInto << box;
                    QTest::keyClick(box, Qt::Key_Tab);
                }
                QCOMPARE(Texts().mid(0, 8), gear);
                break;
            }
            }

            const QStringList after = Texts();
            const QString where = QString("step %1").arg(step);
            for (qsizetype i = 0; i < 8; ++i)
                if (!typedInto.contains(edits_[i]))
                    QVERIFY2(after[i] == before[i], qPrintable(where + ": an input box changed without typing"));
            if (pressed) {
                ++presses;
                const Outcome expected = Calculate(after.mid(0, 8));
                QStringList results = expected.results;
                results += before.mid(8 + expected.results.size());
                QVERIFY2(after.mid(8) == results, qPrintable(where + ": results differ from the calculation"));
                if (expected.boxText) {
                    ++failures;
                    QVERIFY2(boxes.Boxes().size() == boxesBefore + 1, qPrintable(where + ": not exactly one box"));
                    QCOMPARE(boxes.Boxes().last().text, *expected.boxText);
                    // The window gets the focus back once the box is closed.
                    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Button1));
                } else {
                    QVERIFY2(boxes.Boxes().size() == boxesBefore, qPrintable(where + ": a box after success"));
                }
            } else {
                QVERIFY2(boxes.Boxes().size() == boxesBefore, qPrintable(where + ": a box without a press"));
                for (qsizetype i = 8; i < 14; ++i)
                    if (!typedInto.contains(edits_[i]))
                        QVERIFY2(after[i] == before[i], qPrintable(where + ": a result box changed"));
            }
            QCOMPARE(Layout(), layout);
        }
        qInfo("%d presses of the button, %d of them with an error box", presses, failures);
        QVERIFY(presses > actions / 10);
        QVERIFY(failures > 0 && failures < presses);
    }

private:
    // Types each character as a key carrying its text; QTest::keyClicks
    // takes Latin-1 only.
    static void Type(QWidget* widget, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (QLineEdit* box : edits_)
            texts << box->text();
        return texts;
    }

    QList<QRect> Layout() const
    {
        QList<QRect> rects;
        for (QObject* child : form_->ClientArea->children())
            rects << static_cast<QWidget*>(child)->geometry();
        return rects;
    }

    QString RandomText()
    {
        switch (random_.bounded(6)) {
        case 0:
        case 1:
        case 2:
            return GoodTexts[random_.bounded(static_cast<int>(GoodTexts.size()))];
        case 3: {  // Chinese and control characters among number characters
            static const QString alphabet = QStringLiteral("0123456789.-+eE ,齿数值\x01\x07\x1b\x7f");
            QString text;
            for (int n = random_.bounded(1, 12); n > 0; --n)
                text += alphabet[random_.bounded(static_cast<int>(alphabet.size()))];
            return text;
        }
        case 4:  // a long text
            return QString(random_.bounded(100, 400), QChar(u'0' + random_.bounded(10)));
        default:  // out of range and edge values
            return QStringList{"1e400", "-1e400", "1e19", "0", "9999999999", "abc", ""}[random_.bounded(7)];
        }
    }

    QRandomGenerator random_;
    TForm1* form_ = nullptr;
    QList<QLineEdit*> edits_;
    QList<QWidget*> tabOrder_;
};

GEARSPAN_GUI_TEST_MAIN(GuiSoakTest)
#include "gui_soak_test.moc"
