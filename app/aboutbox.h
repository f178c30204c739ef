// "About Quellary 3": icon, name, version, what it is, the licence and the folders in use.
#pragma once
#include <QDialog>

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* owner);
};

void ShowAbout(QWidget* owner);
