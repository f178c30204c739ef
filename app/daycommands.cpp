#include "app/daycommands.h"

#include <QWidget>

#include "app/elements/desktop.h"
#include "app/elements/state.h"
#include "daydata/qt/calendarbox.h"
#include "daydata/qt/personaldays.h"
#include "daydata/qt/searchbox.h"

namespace {

// The main window's state as the browsing dialogs see it.
class StateHost final : public q::dayqt::BrowseHost {
public:
    StateHost(QWidget* window, q::MainState* state)
        : window_(window), state_(state), desktop_(window->findChild<q::elements::Desktop*>()) {}
    QWidget* window() override { return window_; }
    q::LocalTime& dateTime() override { return state_->DateTime; }
    void setBrowsing(bool on) override { state_->Browsing = on; }
    void releaseEntry() override {
        state_->Entry.EntryText.reset();
        state_->Entry.EntryPicture.reset();
    }
    void repaint() override {
        window_->update();
        if (desktop_)
            for (QWidget* w : desktop_->clientArea()->findChildren<QWidget*>()) w->update();
        window_->repaint();
    }
    void refreshDate() override {
        if (desktop_) desktop_->refresh(1);
        else q::DateChanged(*state_);
    }
    DibHandle backgroundImage() override {
        // Not painted yet (the command came before the first paint): render it now.
        if (!state_->BackgroundImage) {
            QWidget* client = desktop_ ? desktop_->clientArea() : window_;
            q::EnsureBackground(*state_, client->width(), client->height());
        }
        return state_->BackgroundImage.get();
    }
    QPoint backgroundOrigin() override {
        QWidget* client = desktop_ ? desktop_->clientArea() : window_;
        return client->mapToGlobal(QPoint(0, 0));
    }
    q::dayqt::ThemeColours themeColours() override {
        const TextStyle& s = state_->Theme.observanceStyle;
        return {s.textColour, s.outlineColour, s.backgroundColour, s.outline != 0};
    }
    void setCalendarDayButton(QWidget* button) override { state_->CalendarDayButton = button; }

private:
    QWidget* window_;
    q::MainState* state_;
    q::elements::Desktop* desktop_;
};

}  // namespace

bool RunCalendarCommand(QWidget* window, q::MainState* state) {
    if (!window || !state) return false;
    StateHost host(window, state);
    return q::dayqt::CalendarDialog(host) == 1;
}

bool RunSearchCommand(QWidget* window, q::MainState* state) {
    if (!window || !state) return false;
    StateHost host(window, state);
    return q::dayqt::SearchDialog(host) == 1;
}

bool RunPersonalDaysCommand(QWidget* window, q::MainState* state) {
    if (!window || !state) return false;
    return q::dayqt::PersonalDaysDialog(window, state->DateTime.month, state->DateTime.day) == 1;
}
