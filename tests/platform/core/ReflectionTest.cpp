/*
 * Checks how classes, records and enums describe themselves at run time, and how fields and
 * methods are reached through those descriptions. The sample types declare their members in
 * declare(); the tests then look them up by name, write to them through untyped addresses and
 * compare the result with the real C++ member. Further tests cover name clashes in the registry,
 * errors for unset references, and references to objects that have been removed.
 */
#include "support/Journal.h"

#include <gtest/gtest.h>

namespace furrow::testing {

enum class Mode { Idle, Walk, Run };
// The unnamed parameter serves to pick the overload for Mode. The entries are static, so the
// returned span stays valid after the call.
std::span<const EnumEntry> enumEntries(Mode) {
    static constexpr EnumEntry entries[] = {{"Idle", 0}, {"Walk", 1}, {"Run", 2}};
    return entries;
}

/// A nested record with an array field, as the game's data models use them.
struct Stage {
    static constexpr std::string_view recordName = "Stage";
    std::string label;
    std::vector<float> times;
    static void declare(RecordBuilder<Stage>& r) { r.fields<&Stage::label, &Stage::times>(); }
};

/// One field of every declared kind.
class Everything : public Behaviour {
    FURROW_CLASS(Everything, Behaviour)
    int count = 0;
    double precise = 0;
    Mode mode = Mode::Idle;
    Vec3 offset{};
    Ref<Transform> point;
    Ref<Receiver> receiver;
    std::vector<Ref<GameObject>> items;
    std::vector<Stage> stages;
    EventList onDone;
    void Update() override {}
    static void declare(ClassBuilder<Everything>& c) {
        c.fields<&Everything::count, &Everything::precise, &Everything::mode, &Everything::offset,
                 &Everything::point, &Everything::receiver, &Everything::items, &Everything::stages,
                 &Everything::onDone>();
    }
};
FURROW_REGISTER(Everything)

/// A lamp switcher as game code writes it: a required reference, a list of references, a field and
/// methods declared by their member names, one inherited from a base class.
class Switcher : public Behaviour {
    FURROW_CLASS(Switcher, Behaviour)
    Ref<GameObject> lamp;
    std::vector<Ref<GameObject>> spares;
    float interval = 1;
    void Toggle() {
        // An unset lamp gives null here and has already been logged by required, so there is
        // nothing more to report.
        if (GameObject* held = required<&Switcher::lamp>()) {
            held->SetActive(!held->activeSelf());
        }
    }
    void UseSpare(int index) {
        // An index past the end is treated like an empty entry: null comes back and the error
        // names that index.
        if (GameObject* spare = required<&Switcher::spares>(static_cast<std::size_t>(index))) {
            spare->SetActive(true);
        }
    }
    static void declare(ClassBuilder<Switcher>& c) {
        // The Required flag is set on lamp alone. The entries of spares are still checked when
        // UseSpare asks for them through required, so the flag and that check are separate things.
        c.field<&Switcher::lamp>(FieldFlags::Required)
            .fields<&Switcher::spares, &Switcher::interval>()
            .methods<&Switcher::Toggle, &Switcher::UseSpare>();
    }
};
FURROW_REGISTER(Switcher)

/// A second class that claims a name already taken.
class Impostor : public Behaviour {
    // The class claims the name Switcher on purpose, to collide with the class above.
    FURROW_CLASS(Switcher, Behaviour)
};
// Impostor has no FURROW_REGISTER line, so decl() is written out here and the class meets the
// registry when the test adds it.
const ClassDecl& Impostor::decl() const noexcept {
    return declOf<Impostor>();
}

namespace {

class Reflection : public ::testing::Test, public EngineFixture {};

TEST_F(Reflection, DeclarationListsFieldsWithTheirKindsAndInheritsBaseFields) {
    const ClassDecl& decl = declOf<Everything>();
    EXPECT_EQ(Registry::find("Everything"), &decl);
    EXPECT_TRUE(decl.isA(declOf<Behaviour>()));
    EXPECT_NE(decl.findField("enabled"), nullptr);
    const struct {
        const char* name;
        TypeKind kind;
    } expected[] = {
        {"count", TypeKind::Int},   {"precise", TypeKind::Double}, {"mode", TypeKind::Enum},
        {"offset", TypeKind::Vec3}, {"point", TypeKind::Ref},      {"receiver", TypeKind::Ref},
        {"items", TypeKind::List},  {"stages", TypeKind::List},    {"onDone", TypeKind::EventList},
    };
    for (const auto& field : expected) {
        const FieldInfo* info = decl.findField(field.name);
        ASSERT_NE(info, nullptr) << field.name;
        EXPECT_EQ(info->type->kind, field.kind) << field.name;
    }
    // Inherited fields come before the class's own, so the first one is enabled from the base.
    EXPECT_EQ(decl.allFields().front()->name, "enabled");
    // Everything overrides Update and no other hook, so its mask is exactly that one bit; Receiver
    // has none.
    EXPECT_EQ(decl.hooks, kHookUpdate);
    EXPECT_EQ(declOf<Receiver>().hooks, 0u);
}

TEST_F(Reflection, FieldsAndMethodsAreDeclaredUnderTheirMemberNames) {
    const ClassDecl& decl = declOf<Switcher>();
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(decl.findField("lamp"), nullptr);
    EXPECT_TRUE(hasFlag(decl.findField("lamp")->flags, FieldFlags::Required));
    EXPECT_NE(decl.findField("spares"), nullptr);
    EXPECT_FALSE(hasFlag(decl.findField("interval")->flags, FieldFlags::Required));
    EXPECT_NE(decl.findMethod("Toggle"), nullptr);
    ASSERT_NE(decl.findMethod("UseSpare"), nullptr);
    EXPECT_EQ(decl.findMethod("UseSpare")->param, ParamKind::Int);
    EXPECT_EQ(memberName<&Switcher::enabled>(), "enabled"); // a member of a base class
}

TEST_F(Reflection, ASecondClassUnderATakenNameIsRefusedAndTheFirstStays) {
    ::testing::internal::CaptureStderr();
    // The refusal is written to stderr and not to the engine's log, hence the capture around this
    // call.
    const bool added = Registry::add(declOf<Impostor>());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(added);
    EXPECT_EQ(said, "Registry: a second class named Switcher is refused; the first one stays\n");
    EXPECT_EQ(Registry::find("Switcher"), &declOf<Switcher>());
    EXPECT_TRUE(Registry::add(declOf<Switcher>())); // the same class again changes nothing
}

TEST_F(Reflection, ARequiredReferenceThatIsUnsetIsOneErrorNamingClassObjectAndField) {
    GameObject* root = engine.CreateGameObject("Street");
    auto* switcher = engine.CreateGameObject("Lamp post", &root->transform())->AddComponent<Switcher>();
    GameObject* spare = engine.CreateGameObject("Spare");
    spare->SetActive(false);
    // Index 0 is an empty entry, index 1 is set, and index 3 lies past the end of the list.
    switcher->spares = {nullptr, spare};

    switcher->Toggle();
    switcher->UseSpare(0);
    switcher->UseSpare(3);
    switcher->UseSpare(1);
    // Four calls give three errors: UseSpare(1) finds its object and switches it on instead.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "Switcher on 'Street/Lamp post': lamp is not set",
                                "Switcher on 'Street/Lamp post': spares[0] is not set",
                                "Switcher on 'Street/Lamp post': spares[3] is not set",
                            }));
    EXPECT_TRUE(spare->activeSelf());

    GameObject* lamp = engine.CreateGameObject("Bulb");
    switcher->lamp = lamp;
    switcher->Toggle();
    EXPECT_FALSE(lamp->activeSelf());
    engine.Destroy(lamp);
    // The lamp is removed at the end of the frame. After that the field reads as unset, and the
    // error is the same as for a lamp that was never assigned.
    engine.runFrame();
    log.clear();
    switcher->Toggle();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Switcher on 'Street/Lamp post': lamp is not set"});
}

TEST_F(Reflection, FieldsAreWrittenThroughTheirTypeDescriptions) {
    GameObject* object = engine.CreateGameObject("o");
    auto* everything = object->AddComponent<Everything>();
    const ClassDecl& decl = everything->decl();

    const FieldInfo* mode = decl.findField("mode");
    ASSERT_EQ(mode->type->enumEntries.size(), 3u);
    // The value is written as a plain integer: 2 is the entry for Run.
    mode->type->setEnum(mode->address(everything), 2);
    EXPECT_EQ(everything->mode, Mode::Run);

    const FieldInfo* receiver = decl.findField("receiver");
    EXPECT_EQ(receiver->type->refClass().name, "Receiver");
    // A GameObject is refused for a field that holds a Receiver, and the false result is how the
    // caller learns of it.
    EXPECT_FALSE(receiver->type->setRef(receiver->address(everything), object)); // wrong class
    auto* target = object->AddComponent<Receiver>();
    EXPECT_TRUE(receiver->type->setRef(receiver->address(everything), target));
    EXPECT_EQ(everything->receiver.get(), target);

    const FieldInfo* stages = decl.findField("stages");
    void* list = stages->address(everything);
    // Resize before taking an element's address: growing a vector may move its elements and leave
    // earlier pointers dangling.
    stages->type->resize(list, 2);
    const TypeDesc& stageType = stages->type->element();
    ASSERT_EQ(stageType.kind, TypeKind::Record);
    const FieldInfo* times = stageType.record().findField("times");
    // The address of stages[1] serves as the base for the record's own fields, so the next line
    // resizes stages[1].times to 3.
    void* second = stages->type->at(list, 1);
    times->type->resize(times->address(second), 3);
    EXPECT_EQ(everything->stages[1].times.size(), 3u);
}

TEST_F(Reflection, MethodsAreFoundByHashWithTheirParameterKinds) {
    const ClassDecl& decl = declOf<Receiver>();
    const MethodInfo* takeText = decl.findMethod("TakeText");
    ASSERT_NE(takeText, nullptr);
    EXPECT_EQ(takeText->param, ParamKind::String);
    EXPECT_TRUE(decl.findMethod("Countdown")->routine);
    EXPECT_EQ(decl.findMethod("Missing"), nullptr);
    EXPECT_NE(declOf<GameObject>().findMethod("SetActive"), nullptr);
}

TEST_F(Reflection, RefsReadNullOnceTheObjectIsRemoved) {
    GameObject* object = engine.CreateGameObject("o");
    Ref<GameObject> ref(object);
    EXPECT_EQ(ref.get(), object);
    engine.Destroy(object);
    // Destroy alone leaves the object in memory until the frame ends, so a frame has to run before
    // the reference is read.
    engine.runFrame();
    EXPECT_FALSE(ref);
    // A new object in the freed slot is not reached through the old reference.
    GameObject* other = engine.CreateGameObject("other");
    EXPECT_NE(ref.get(), other);
}

} // namespace
} // namespace furrow::testing

namespace furrow::testing {

/// A non-component Object, as assets are.
class Clip final : public Object {
public:
    using Super = void;
    // Clip is not a Behaviour and does without FURROW_CLASS, so it spells out its name, its lack
    // of a base and its decl() by hand.
    static constexpr std::string_view className = "Clip";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;
};
FURROW_REGISTER(Clip)

/// Takes an asset by name.
class Player : public Behaviour {
    FURROW_CLASS(Player, Behaviour)
    Clip* played = nullptr;
    void PlayClip(Clip* clip) { played = clip; }
    static void declare(ClassBuilder<Player>& c) { c.methods<&Player::PlayClip>(); }
};
FURROW_REGISTER(Player)

namespace {

// The unnamed namespace is the same one throughout a source file, so this test can still use the
// Reflection fixture from above.
TEST_F(Reflection, AnAssetArgumentReachesAMethodTakingThatAsset) {
    GameObject* object = engine.CreateGameObject("o");
    auto* player = object->AddComponent<Player>();
    Clip clip;
    // The clip is passed as a plain Object pointer, so its class has to be checked at run time
    // against the parameter of PlayClip.
    EXPECT_TRUE(object->SendMessage("PlayClip", MessageArg::of(static_cast<Object*>(&clip))));
    EXPECT_EQ(player->played, &clip);
    // A GameObject is not a Clip: the call is refused and played keeps the earlier clip.
    EXPECT_FALSE(object->SendMessage("PlayClip", MessageArg::of(object)));
    EXPECT_EQ(player->played, &clip);
}

} // namespace
} // namespace furrow::testing
