#pragma once
// The event of an interface control (a button's click, a slider's change, a
// stick's direction), with two kinds of listener:
//
//   authored  bound when the scene is built: a component, the name of the
//             operation and either a bound argument (int, float, bool or text)
//             or the event's own arguments. They survive RemoveAllListeners,
//             run first, in the order added, and are skipped once their
//             component is destroyed.
//   run-time  added by game code while it runs; each has an id for
//             RemoveListener, and RemoveAllListeners drops them all.
//
//     button.onClick.AddPersistentListener(ui, "SwitchTab", &EquipmentUI::SwitchTab, 2);
//     slider.onValueChanged.AddPersistentListener(lc, "ChangeMusicVolume", &LevelController::ChangeMusicVolume);
//     int id = button.onClick.AddListener([this] { StartDay(d); });
//
// A listener that throws is logged and the others still run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Guarded.h"
#include "engine/core/Signal.h"
#include "engine/core/Object.h"

namespace engine {

using ListenerArgument = std::variant<std::monostate, int, float, bool, std::string>;

namespace detail {
template <class F>
void CallGuarded(std::string_view method, F&& f) {
    GuardedCall([&] { return "Exception in listener " + std::string(method); }, std::forward<F>(f));
}
}  // namespace detail

template <class... Args>
class UiEvent {
public:
    struct PersistentListener {
        Handle<Behaviour> target;
        std::string methodName;
        ListenerArgument argument;        // what is passed when the event's arguments are not
        bool passesEventArguments = false;
        std::function<void(Behaviour&, Args...)> call;
    };

    // Authored listener taking no argument.
    template <class T, class C>
    void AddPersistentListener(T* target, std::string methodName, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Behaviour, T>);
        AddPersistent(target, std::move(methodName), {}, false,
                      [method](Behaviour& b, Args...) { (static_cast<T&>(b).*method)(); });
    }

    // Authored listener with a bound argument (int, float, bool or text).
    template <class T, class C, class A>
    void AddPersistentListener(T* target, std::string methodName, void (C::*method)(A),
                               std::type_identity_t<std::decay_t<A>> argument) {
        using Bound = std::decay_t<A>;
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Behaviour, T>);
        static_assert(std::is_same_v<Bound, int> || std::is_same_v<Bound, float> || std::is_same_v<Bound, bool> ||
                          std::is_same_v<Bound, std::string>,
                      "a bound argument is an int, a float, a bool or a text");
        AddPersistent(target, std::move(methodName), ListenerArgument(argument), false,
                      [method, argument](Behaviour& b, Args...) { (static_cast<T&>(b).*method)(argument); });
    }

    // Authored listener that receives the event's own arguments (by value
    // or by reference).
    template <class T, class C, class... P>
        requires(sizeof...(Args) > 0 && sizeof...(P) == sizeof...(Args) &&
                 (std::is_same_v<std::decay_t<P>, Args> && ...))
    void AddPersistentListener(T* target, std::string methodName, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Behaviour, T>);
        AddPersistent(target, std::move(methodName), {}, true,
                      [method](Behaviour& b, Args... args) { (static_cast<T&>(b).*method)(args...); });
    }

    int AddListener(std::function<void(Args...)> fn) { return runtime_.Add(std::move(fn)); }
    void RemoveListener(int id) { runtime_.Remove(id); }
    // Drops the run-time listeners; the authored ones stay.
    void RemoveAllListeners() { runtime_.Clear(); }

    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    const PersistentListener& GetPersistentListener(int index) const { return persistent_.at(static_cast<size_t>(index)); }
    const std::string& GetPersistentMethodName(int index) const { return GetPersistentListener(index).methodName; }
    int GetRuntimeListenerCount() const { return runtime_.count(); }

    // Authored listeners, then run-time ones. A listener added by a listener
    // waits for the next Invoke; one removed meanwhile is not called.
    void Invoke(Args... args) {
        std::vector<PersistentListener> persistent = persistent_;
        for (const auto& p : persistent) {
            Behaviour* b = p.target.Get();
            if (!b || b->destroying()) continue;
            detail::CallGuarded(p.methodName, [&] { p.call(*b, args...); });
        }
        runtime_(args...);
    }

private:
    void AddPersistent(Behaviour* target, std::string methodName, ListenerArgument argument, bool passes,
                       std::function<void(Behaviour&, Args...)> call) {
        PersistentListener p;
        p.target.Reset(target);
        p.methodName = std::move(methodName);
        p.argument = std::move(argument);
        p.passesEventArguments = passes;
        p.call = std::move(call);
        persistent_.push_back(std::move(p));
    }

    std::vector<PersistentListener> persistent_;
    ListenerList<Args...> runtime_{"Exception in listener run-time listener"};
};

}  // namespace engine
