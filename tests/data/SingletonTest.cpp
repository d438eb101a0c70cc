#include <gtest/gtest.h>

#include "data/Singleton.h"
#include "engine/core/World.h"

namespace {

// Two holders with their own slots, as the progress and loading holders have.
int holderAStarts = 0;  // every HolderA that ever ran its start

struct HolderA : Quellmarch::PersistentSingleton<HolderA> {
    int payload = 0;

protected:
    void Start() override { holderAStarts++; }
};
struct HolderB : Quellmarch::PersistentSingleton<HolderB> {};
struct Plain : engine::Behaviour {};

// Every scene carries a copy of both holders, as authored scenes do; the
// copies in later scenes must remove only themselves.
void BuildScene(engine::World& w, const std::string& name) {
    engine::GameObject* root = w.CreateObject(name + "Holders");
    root->AddComponent<HolderA>()->payload = static_cast<int>(name.size());
    root->AddComponent<HolderB>();
    root->AddComponent<Plain>();
}

TEST(Singletons, SceneLoadsKeepOneInstanceOfEachHolder) {
    holderAStarts = 0;
    engine::World w;
    w.RegisterScene(0, "Start", [](engine::World& w) { BuildScene(w, "Start"); });
    w.RegisterScene(1, "Home", [](engine::World& w) { BuildScene(w, "Home"); });
    w.RegisterScene(2, "Day", [](engine::World& w) { BuildScene(w, "Day"); });
    ASSERT_TRUE(w.LoadScene(0));
    HolderA* first = HolderA::Instance(w);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->payload, 5);
    first->payload = 99;  // state the first instance must keep

    for (int index : {1, 2, 1}) {
        auto load = w.LoadSceneAsync(index);
        for (int i = 0; i < 10 && !load->isDone; ++i) w.Step(0.02f);
        ASSERT_TRUE(load->isDone);
        w.Step(0.02f);  // the duplicates' removal lands at the end of a frame
        EXPECT_EQ(w.activeSceneIndex(), index);
        EXPECT_EQ(HolderA::Instance(w), first) << "scene " << index;
        EXPECT_EQ(HolderA::Instance(w)->payload, 99);
        EXPECT_EQ(w.FindObjectsOfType<HolderA>().size(), 1u) << "scene " << index;
        EXPECT_EQ(w.FindObjectsOfType<HolderB>().size(), 1u) << "scene " << index;
        // The duplicate's object and its other components stay.
        EXPECT_EQ(w.FindObjectsOfType<Plain>().size(), 2u) << "scene " << index;
        // A duplicate goes before it runs anything of its own: only the first holder ever started.
        EXPECT_EQ(holderAStarts, 1) << "scene " << index;
    }
}

TEST(Singletons, DuplicateRemovesItselfBeforeItsStart) {
    struct Counting : Quellmarch::Singleton<Counting> {
        int* starts = nullptr;
        void Start() override { (*starts)++; }
    };
    engine::World w;
    int starts = 0;
    w.CreateObject("first")->AddComponent<Counting>()->starts = &starts;
    Counting* second = w.CreateObject("second")->AddComponent<Counting>();
    second->starts = &starts;
    engine::Handle<Counting> h(second);
    w.Step(0.02f);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(h);
    EXPECT_NE(w.Find("second"), nullptr);
}

TEST(Singletons, InstanceIsNoneAfterQuitAndAfterAnUnplannedDestruction) {
    engine::World w;
    engine::GameObject* o = w.CreateObject("holder");
    o->AddComponent<HolderA>();
    EXPECT_NE(HolderA::Instance(w), nullptr);
    w.Destroy(o);
    w.Step(0.02f);
    EXPECT_EQ(HolderA::Instance(w), nullptr) << "the slot must not dangle";

    w.CreateObject("holder2")->AddComponent<HolderA>();
    EXPECT_NE(HolderA::Instance(w), nullptr);
    w.Quit();
    w.Step(0.02f);
    EXPECT_TRUE(w.hasQuit());
    EXPECT_EQ(HolderA::Instance(w), nullptr);
}

}  // namespace
