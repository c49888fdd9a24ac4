/*
 * Carries one native ad from request to display. Start hides both layouts, and Request picks the
 * kind from NativeType and keeps the new loader in loader_. The load handlers only put the ad into
 * inbox_; Update takes it from there once, paints its pictures, writes its texts, registers
 * objects with the ad and switches the matching layout on last. Picture objects and labels left
 * unset in the scene are skipped one by one.
 */
#include "ads/AdmobNativeOld.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText3D.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(AdmobNativeOld)

namespace {

// Limits in characters, not bytes, as shortened counts them. A text of exactly 25 characters
// passes a limit of 25 whole.
constexpr std::size_t kAppInstallHeadline = 25;
constexpr std::size_t kContentHeadline = 30;
constexpr std::size_t kContentBody = 25;
constexpr std::size_t kAdvertiser = 25;

GameObject* objectOf(const Component* widget) {
    return widget != nullptr ? &widget->gameObject() : nullptr;
}

// A template because the app-install labels are TextMesh and the content labels RichText3D; an
// unset label is skipped.
template <class T>
void setText(T* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

} // namespace

void AdmobNativeOld::declare(ClassBuilder<AdmobNativeOld>& c) {
    c.fields<&AdmobNativeOld::AdUnitID, &AdmobNativeOld::NativeType,
             &AdmobNativeOld::AppInstallParentGameObject, &AdmobNativeOld::AppInstallAdchoicesLogo,
             &AdmobNativeOld::AppInstallMainImage, &AdmobNativeOld::AppInstallIcon,
             &AdmobNativeOld::AppInstallHeadLineText, &AdmobNativeOld::AppInstallBodyText,
             &AdmobNativeOld::AppInstallPrice, &AdmobNativeOld::AppInstallCallToAction,
             &AdmobNativeOld::AppInstallStore, &AdmobNativeOld::ContentParentGameObject,
             &AdmobNativeOld::ContentAdAdchoicesLogo, &AdmobNativeOld::ContentAdIcon,
             &AdmobNativeOld::ContentAdHeadingText, &AdmobNativeOld::ContentAdAdvertiserText,
             &AdmobNativeOld::ContentAdCalltoActionText, &AdmobNativeOld::ContentAdBodyText>()
        .methods<&AdmobNativeOld::Request, &AdmobNativeOld::RequestNativeAppInstallAd,
                 &AdmobNativeOld::RequestNativeContentAd>();
}

// Both layouts go off whatever NativeType says, and before the request, so neither is visible
// until its ad has been filled in.
void AdmobNativeOld::Start() {
    if (GameObject* layout = ContentParentGameObject.get()) {
        layout->SetActive(false);
    }
    if (GameObject* layout = AppInstallParentGameObject.get()) {
        layout->SetActive(false);
    }
    Request();
}

// CustomTemplate matches neither branch, so nothing is requested. Passed on, it would become a
// content request, since nativeLoader treats every kind but AppInstall as content.
void AdmobNativeOld::Request() {
    if (NativeType == NativeAdType::Content) {
        RequestNativeContentAd();
    } else if (NativeType == NativeAdType::AppInstall) {
        RequestNativeAppInstallAd();
    }
}

// Assigning loader_ destroys the loader of an earlier request, and its events go with it, so a
// repeated call leaves one request alive.
void AdmobNativeOld::RequestNativeAppInstallAd() {
    loader_ = requestNativeAd(*this, AdUnitID, NativeAdType::AppInstall);
}

void AdmobNativeOld::RequestNativeContentAd() {
    loader_ = requestNativeAd(*this, AdUnitID, NativeAdType::Content);
}

// Leaves the scene to Update. A second app-install ad arriving before then replaces the first.
void AdmobNativeOld::HandleNativeAppInstallAdLoaded(AdObject&, const NativeAppInstallAdEventArgs& args) {
    engine().log("App install ad loaded.");
    inbox_.keep(args.nativeAppInstallAd);
}

void AdmobNativeOld::HandleNativeContentAdLoaded(AdObject&, const NativeContentAdEventArgs& args) {
    engine().log("Content ad loaded.");
    inbox_.keep(args.nativeContentAd);
}

// Withdraws an app-install ad that Update has not taken yet; a layout already switched on stays
// on.
void AdmobNativeOld::HandleNativeAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    engine().log("Native ad failed to load: {}", args.Message);
    inbox_.dropAppInstallAd();
}

// Each take returns a delivery once, then null until the next one. The inbox still holds the ad
// afterwards, so the reference stays valid while the ad is being shown.
void AdmobNativeOld::Update() {
    if (NativeAppInstallAd* ad = inbox_.takeAppInstallAd()) {
        showAppInstallAd(*ad);
    }
    if (NativeContentAd* ad = inbox_.takeContentAd()) {
        showContentAd(*ad);
    }
}

// A null object is an accepted gap and returns silently, while an object without a material is
// reported as an error; field serves only to name it in that message.
void AdmobNativeOld::paint(GameObject* object, Texture* picture, const char* field) {
    if (object == nullptr) {
        return;
    }
    Renderer* renderer = object->GetComponent<Renderer>();
    Material* material = renderer != nullptr ? renderer->material() : nullptr;
    if (material == nullptr) {
        engine().error(
            "AdmobNativeOld on '{}': {} '{}' has no renderer with a material to show the picture on",
            gameObject().path(), field, object->path());
        return;
    }
    material->mainTexture = picture;
}

// An object the scene leaves unset shows nothing, so nothing is registered for it.
void AdmobNativeOld::showAppInstallAd(NativeAppInstallAd& ad) {
    paint(AppInstallIcon.get(), ad.getIconTexture(), "AppInstallIcon");
    paint(AppInstallAdchoicesLogo.get(), ad.getAdChoicesLogoTexture(), "AppInstallAdchoicesLogo");
    const std::vector<Texture*> pictures = ad.getImageTextures();
    // Only the first entry shows a picture, and only when the ad has one.
    if (!AppInstallMainImage.empty() && !pictures.empty()) {
        paint(AppInstallMainImage.front().get(), pictures.front(), "AppInstallMainImage[0]");
    }
    if (GameObject* shown = AppInstallIcon.get()) {
        ad.RegisterIconImageGameObject(shown);
    }
    if (GameObject* shown = AppInstallAdchoicesLogo.get()) {
        ad.RegisterAdChoicesLogoGameObject(shown);
    }
    // Unset entries are left out: three entries with the second unset give a list of two.
    std::vector<GameObject*> images;
    for (const Ref<GameObject>& image : AppInstallMainImage) {
        if (GameObject* shown = image.get()) {
            images.push_back(shown);
        }
    }
    ad.RegisterImageGameObjects(images);
    // A headline of 30 characters loses its last 5, while the store and call-to-action texts go in
    // whole.
    setText(AppInstallHeadLineText.get(), shortened(ad.getHeadlineText(), kAppInstallHeadline, false));
    setText(AppInstallStore.get(), ad.getStoreText());
    setText(AppInstallCallToAction.get(), ad.getCallToActionText());
    if (GameObject* shown = objectOf(AppInstallHeadLineText.get())) {
        ad.RegisterHeadlineTextGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallStore.get())) {
        ad.RegisterStoreGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallCallToAction.get())) {
        ad.RegisterCallToActionGameObject(shown);
    }
    if (GameObject* layout = required<&AdmobNativeOld::AppInstallParentGameObject>()) {
        layout->SetActive(true);
    }
}

// Body and advertiser are cut at 25 characters and the heading at 30; the call to action goes in
// uncut. The ad's main pictures are only counted in the log.
void AdmobNativeOld::showContentAd(NativeContentAd& ad) {
    engine().log("{}", ad.getImageTextures().size());
    paint(ContentAdIcon.get(), ad.getLogoTexture(), "ContentAdIcon");
    paint(ContentAdAdchoicesLogo.get(), ad.getAdChoicesLogoTexture(), "ContentAdAdchoicesLogo");
    setText(ContentAdCalltoActionText.get(), ad.getCallToActionText());
    setText(ContentAdBodyText.get(), shortened(ad.getBodyText(), kContentBody, false));
    setText(ContentAdHeadingText.get(), shortened(ad.getHeadlineText(), kContentHeadline, false));
    setText(ContentAdAdvertiserText.get(), shortened(ad.getAdvertiserText(), kAdvertiser, false));
    if (GameObject* shown = ContentAdIcon.get()) {
        ad.RegisterLogoImageGameObject(shown);
    }
    if (GameObject* shown = objectOf(ContentAdHeadingText.get())) {
        ad.RegisterHeadlineTextGameObject(shown);
    }
    if (GameObject* layout = required<&AdmobNativeOld::ContentParentGameObject>()) {
        layout->SetActive(true);
    }
}

} // namespace furrow
