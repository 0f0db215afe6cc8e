// The main window: the stored design with its thirty controls, adapted to the
// screen resolution at creation, and the click handler of the OK button.
#pragma once

#include "ui_form1.h"

#include <QWidget>

// The window class. The controls (Edit1 … Edit14, Label1 … Label15, Button1,
// Image1) come from the stored design and are reachable by their names.
class TForm1 : public QWidget, public Ui::TForm1Design {
    Q_OBJECT

public:
    // Builds the window hidden, adapted to a screen of `screenResolution`
    // pixels per inch.
    explicit TForm1(int screenResolution = ScreenResolution(), QWidget* parent = nullptr);

    // Runs the calculation on Edit1 … Edit8 and writes Edit9 … Edit14.
    // Catches nothing: errors go to the application's catch-all.
    void Button1Click(QObject* Sender);

    // The logical resolution of the primary screen, in pixels per inch.
    static int ScreenResolution();

protected:
    bool event(QEvent* event) override;

private:
    void ApplyDesign(int screenResolution);
    void ApplyOuterGeometry();

    bool placedWithFrame_ = false;
};
