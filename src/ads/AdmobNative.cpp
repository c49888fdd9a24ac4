/*
 * Requests a native ad of the kind chosen in `NativeType` and fills the matching layout of widgets
 * with it. The load handlers leave the ad in `inbox_`, and `Update` takes it from there and calls
 * the show method for its kind, so widgets are filled in the frame step and not inside the load
 * event. Each show method sets pictures and texts, registers widgets' objects with the ad, and
 * activates its layout last. A failed load deactivates the whole object and empties the inbox.
 */
#include "ads/AdmobNative.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(AdmobNative)

namespace {

// Limits handed to `shortened` for the headline, body and advertiser texts; price, store and
// call-to-action texts are set uncut.
constexpr std::size_t kHeadline = 25;
constexpr std::size_t kBody = 90;
constexpr std::size_t kAdvertiser = 15;

// Turns an unset widget into a null object, so callers can test and register in one `if`.
GameObject* objectOf(const Component* widget) {
    return widget != nullptr ? &widget->gameObject() : nullptr;
}

// With no label the text is simply dropped, which lets the show methods set every text without
// checking first.
void setText(Text* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

} // namespace

void AdmobNative::declare(ClassBuilder<AdmobNative>& c) {
    c.fields<&AdmobNative::AdUnitID, &AdmobNative::NativeType, &AdmobNative::AppInstallParentGameObject,
             &AdmobNative::AppInstallAdchoicesLogo, &AdmobNative::appInstallImages,
             &AdmobNative::AppInstallIcon, &AdmobNative::AppInstallHeadLineText,
             &AdmobNative::AppInstallBodyText, &AdmobNative::AppInstallPrice,
             &AdmobNative::AppInstallCallToAction, &AdmobNative::AppInstallStore,
             &AdmobNative::ContentParentGameObject, &AdmobNative::ContentAdAdchoicesLogo,
             &AdmobNative::contentAdImages, &AdmobNative::ContentAdHeadingText,
             &AdmobNative::ContentAdAdvertiserText, &AdmobNative::ContentAdBodyText,
             &AdmobNative::ContentAdCalltoActionText>()
        .methods<&AdmobNative::Request, &AdmobNative::RequestNativeAppInstallAd,
                 &AdmobNative::RequestNativeContentAd>();
}

void AdmobNative::Start() {
    // Both layouts are hidden before the request, so an empty one is not on screen while the ad
    // loads. An unset layout is skipped here.
    if (GameObject* layout = ContentParentGameObject.get()) {
        layout->SetActive(false);
    }
    if (GameObject* layout = AppInstallParentGameObject.get()) {
        layout->SetActive(false);
    }
    Request();
}

void AdmobNative::Request() {
    // Any other value of `NativeType` requests nothing, and both layouts stay hidden.
    if (NativeType == NativeAdType::Content) {
        RequestNativeContentAd();
    } else if (NativeType == NativeAdType::AppInstall) {
        RequestNativeAppInstallAd();
    }
}

void AdmobNative::RequestNativeAppInstallAd() {
    // Both kinds of request store into the same `loader_`, so a later request overwrites the
    // loader of an earlier one.
    loader_ = requestNativeAd(*this, AdUnitID, NativeAdType::AppInstall);
}

void AdmobNative::RequestNativeContentAd() {
    loader_ = requestNativeAd(*this, AdUnitID, NativeAdType::Content);
}

void AdmobNative::HandleNativeAppInstallAdLoaded(AdObject&, const NativeAppInstallAdEventArgs& args) {
    engine().log("App install ad loaded.");
    // Only stores the ad; no widget changes until `Update` takes it.
    inbox_.keep(args.nativeAppInstallAd);
}

void AdmobNative::HandleNativeContentAdLoaded(AdObject&, const NativeContentAdEventArgs& args) {
    engine().log("Content ad loaded.");
    inbox_.keep(args.nativeContentAd);
}

void AdmobNative::HandleNativeAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    engine().log("Native ad failed to load: {}", args.Message);
    // The whole view goes, whatever the other kind had shown.
    gameObject().SetActive(false);
    if (engine().service<Application>().isDevelopmentBuild()) {
        engine().log("Deactivating native Object");
    }
    // Ads of both kinds that still wait in the inbox are dropped, so neither is shown after the
    // failure.
    inbox_.dropAppInstallAd();
    inbox_.dropContentAd();
}

void AdmobNative::Update() {
    // The two kinds are checked independently, so when both wait, both layouts are filled in the
    // same frame.
    if (NativeAppInstallAd* ad = inbox_.takeAppInstallAd()) {
        showAppInstallAd(*ad);
    }
    if (NativeContentAd* ad = inbox_.takeContentAd()) {
        showContentAd(*ad);
    }
}

// Puts picture i into slot i and returns the slots that have an Image, for registration with the
// ad. Skipping a slot does not shift the pictures: with three slots, no Image on slot 1 and two
// pictures, slot 0 gets picture 0, picture 1 is not shown, slot 2 keeps its old sprite, and slots
// 0 and 2 are returned.
std::vector<GameObject*> AdmobNative::fillSlots(const std::vector<Ref<GameObject>>& slots,
                                                const std::vector<Texture*>& pictures, const char* label) {
    std::vector<GameObject*> objects;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].get();
        Image* image = slot != nullptr ? slot->GetComponent<Image>() : nullptr;
        if (image == nullptr) {
            engine().error("AdmobNative on '{}': picture slot {} has no Image", gameObject().path(), i);
            continue;
        }
        // Added before the picture test, so a usable slot is returned even when the ad has no
        // picture for it.
        objects.push_back(slot);
        // Slots past the ad's pictures keep what they showed.
        if (i >= pictures.size() || pictures[i] == nullptr) {
            continue;
        }
        Texture& picture = *pictures[i];
        const Sprite* shown = image->sprite.get();
        // The old sprite's size is read only for the log, and must be read before the sprite is
        // replaced. A slot without a sprite logs 0 by 0.
        const Vec2 size = shown != nullptr ? shown->size : Vec2{0, 0};
        engine().log("{} Image [{}] Width: {} Height: {}  = getImage Width: {}  height: {}", label, i, size.x,
                     size.y, picture.width(), picture.height());
        // The rectangle covers the whole texture: a 300 by 200 picture gives {0, 0, 300, 200}.
        image->sprite = Sprite::Create(
            engine(), picture,
            Vec4{0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())},
            Vec2{0.5f, 0.5f});
        // The slot's shape may differ from the picture's, so the image keeps its proportions
        // instead of stretching.
        image->preserveAspect = true;
    }
    return objects;
}

// A widget the scene leaves unset shows nothing, so nothing is registered for it.
void AdmobNative::showAppInstallAd(NativeAppInstallAd& ad) {
    // Both widgets are looked up once and used twice, first to set the texture and then to
    // register the object.
    RawImage* icon = AppInstallIcon.get();
    RawImage* adChoices = AppInstallAdchoicesLogo.get();
    if (icon != nullptr) {
        icon->texture = ad.getIconTexture();
    }
    if (adChoices != nullptr) {
        adChoices->texture = ad.getAdChoicesLogoTexture();
    }
    const std::vector<GameObject*> slots = fillSlots(appInstallImages, ad.getImageTextures(), "AppInstall");
    if (GameObject* shown = objectOf(icon)) {
        ad.RegisterIconImageGameObject(shown);
    }
    if (GameObject* shown = objectOf(adChoices)) {
        ad.RegisterAdChoicesLogoGameObject(shown);
    }
    // Registered even when the list is empty, unlike the single widgets, which are registered only
    // when set.
    ad.RegisterImageGameObjects(slots);
    setText(AppInstallHeadLineText.get(), shortened(ad.getHeadlineText(), kHeadline, true));
    setText(AppInstallBodyText.get(), shortened(ad.getBodyText(), kBody, true));
    setText(AppInstallPrice.get(), ad.getPriceText());
    setText(AppInstallStore.get(), ad.getStoreText());
    setText(AppInstallCallToAction.get(), ad.getCallToActionText());
    if (GameObject* shown = objectOf(AppInstallHeadLineText.get())) {
        ad.RegisterHeadlineTextGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallBodyText.get())) {
        ad.RegisterBodyTextGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallPrice.get())) {
        ad.RegisterPriceGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallStore.get())) {
        ad.RegisterStoreGameObject(shown);
    }
    if (GameObject* shown = objectOf(AppInstallCallToAction.get())) {
        ad.RegisterCallToActionGameObject(shown);
    }
    // The layout is activated last, so it appears with its texts and pictures already in place.
    if (GameObject* layout = required<&AdmobNative::AppInstallParentGameObject>()) {
        layout->SetActive(true);
    }
}

void AdmobNative::showContentAd(NativeContentAd& ad) {
    // Fetched once, so the logged count and the pictures put into the slots come from the same
    // list.
    const std::vector<Texture*> pictures = ad.getImageTextures();
    engine().log("{}", pictures.size());
    if (RawImage* adChoices = ContentAdAdchoicesLogo.get()) {
        adChoices->texture = ad.getAdChoicesLogoTexture();
    }
    setText(ContentAdCalltoActionText.get(), ad.getCallToActionText());
    setText(ContentAdBodyText.get(), shortened(ad.getBodyText(), kBody, true));
    setText(ContentAdHeadingText.get(), shortened(ad.getHeadlineText(), kHeadline, true));
    setText(ContentAdAdvertiserText.get(), shortened(ad.getAdvertiserText(), kAdvertiser, true));
    if (GameObject* shown = objectOf(ContentAdHeadingText.get())) {
        ad.RegisterHeadlineTextGameObject(shown);
    }
    const std::vector<GameObject*> slots = fillSlots(contentAdImages, pictures, "ContentAd");
    ad.RegisterImageGameObjects(slots);
    if (GameObject* shown = objectOf(ContentAdCalltoActionText.get())) {
        ad.RegisterCallToActionGameObject(shown);
    }
    // Only the content layout is activated; an app install layout shown earlier is not hidden.
    if (GameObject* layout = required<&AdmobNative::ContentParentGameObject>()) {
        layout->SetActive(true);
    }
}

} // namespace furrow
