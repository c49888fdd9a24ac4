/*
 * Requests one ad of each kind at start and ties the app-install ad to the scene's cubes. Both
 * load handlers fill the same inbox_, but Update takes only the app-install ad from it, once per
 * delivery, and registers the cubes by their position in Cubes.
 */
#include "ads/AdmobNativeTest.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(AdmobNativeTest)

namespace {
// One more than the highest index Update passes to cube(); the two must change together.
constexpr std::size_t kCubesUsed = 7;
} // namespace

void AdmobNativeTest::declare(ClassBuilder<AdmobNativeTest>& c) {
    c.fields<&AdmobNativeTest::Cube, &AdmobNativeTest::Cube2, &AdmobNativeTest::Cubes,
             &AdmobNativeTest::Cubes2>()
        .methods<&AdmobNativeTest::Request, &AdmobNativeTest::RequestNativeAppInstallAd,
                 &AdmobNativeTest::RequestNativeContentAd>();
}

void AdmobNativeTest::Start() {
    Request();
}

// Each kind has its own loader, so the second request does not cancel the first.
void AdmobNativeTest::Request() {
    RequestNativeContentAd();
    RequestNativeAppInstallAd();
}

void AdmobNativeTest::RequestNativeAppInstallAd() {
    appInstallLoader_ = requestNativeAd(*this, AdUnitID, NativeAdType::AppInstall);
}

void AdmobNativeTest::RequestNativeContentAd() {
    contentLoader_ = requestNativeAd(*this, AdUnitID, NativeAdType::Content);
}

void AdmobNativeTest::HandleNativeAppInstallAdLoaded(AdObject&, const NativeAppInstallAdEventArgs& args) {
    engine().log("App install ad loaded.");
    inbox_.keep(args.nativeAppInstallAd);
}

void AdmobNativeTest::HandleNativeContentAdLoaded(AdObject&, const NativeContentAdEventArgs& args) {
    engine().log("Content ad loaded.");
    inbox_.keep(args.nativeContentAd);
}

void AdmobNativeTest::HandleNativeAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    engine().log("Native ad failed to load: {}", args.Message);
    inbox_.dropAppInstallAd();
}

// Null for an index past the end as well as for an entry left unset, so Update can ask for all
// seven whatever the size of Cubes.
GameObject* AdmobNativeTest::cube(std::size_t index) const {
    return index < Cubes.size() ? Cubes[index].get() : nullptr;
}

void AdmobNativeTest::Update() {
    NativeAppInstallAd* ad = inbox_.takeAppInstallAd();
    if (ad == nullptr) {
        return;
    }
    // A short row is reported but does not stop the registration: with 5 cubes, cube(5) and
    // cube(6) give null.
    if (Cubes.size() < kCubesUsed) {
        engine().error("AdmobNativeTest on '{}': Cubes holds {} objects, {} are registered",
                       gameObject().path(), Cubes.size(), kCubesUsed);
    }
    static_cast<void>(ad->getIconTexture()); // read and put nowhere
    ad->RegisterBodyTextGameObject(cube(0));
    ad->RegisterPriceGameObject(cube(1));
    ad->RegisterCallToActionGameObject(cube(2));
    ad->RegisterHeadlineTextGameObject(cube(3));
    ad->RegisterIconImageGameObject(cube(4));
    ad->RegisterStoreGameObject(cube(5));
    ad->RegisterAdChoicesLogoGameObject(cube(6));
}

} // namespace furrow
