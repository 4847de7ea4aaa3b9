// Building files in the game: the construction panel's export and import buttons, the import
// list of the exports folder, and files dropped onto the window. The file form and its checks
// are BuildingFile's and the folder's rules BuildingExports'; this is only their screen.
#include <string>

#include "buildings/BuildingExports.h"
#include "buildings/BuildingFile.h"
#include "buildings/ConstructionController.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTheme.h"
#include "records/PrefabData.h"
#include "ui/BuildingPictures.h"
#include "ui/ScreenNote.h"
#include "ui/UiController.h"
#include "ui/WidgetWiring.h"

namespace rubble {

namespace {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The building's name from the file, or the file's own name when the file gives none.
std::string ShownName(const std::string& name, const std::string& path) {
  if (!name.empty()) return name;
  std::string file = FileNameOf(path);
  if (IsBuildingFileName(file)) file.resize(file.size() - std::string_view(kBuildingFileExtension).size());
  return file;
}

Text& RowText(Scene& scene, const std::string& name, GameObject& row, Vector2 offset, Vector2 size, float fontSize,
              std::string text) {
  GameObject& object = scene.CreateObject(name, &row.transform());
  object.AddComponent<RectTransform>().Place({0, 1}, size, offset);
  Text& shown = object.AddComponent<Text>();
  shown.fontSize = fontSize;
  shown.alignment = TextAlign::Left;
  shown.text = std::move(text);
  return shown;
}

}  // namespace

void UiController::WireSharingButtons() {
  BindClick(exportConstructionBtn, [this] { ExportCurrentBuilding(); });
  BindClick(importConstructionBtn, [this] { OpenImportList(); });
  BindClick(closeImportListBtn, [this] { CloseImportList(); });
}

void UiController::NoteFile(const std::string& key, const std::string& tokenName, const std::string& tokenValue) {
  if (screenNote) screenNote->Show(key, noteSeconds, tokenName, tokenValue);
}

void UiController::ExportCurrentBuilding() {
  PlayClick(okClick);
  PrefabData* store = PrefabData::data.get();
  if (!store || store->LvlList.Empty() || !services_) return;
  const int position = store->IndexOfCurrentKey();
  const BuildingList::Entry* entry = store->LvlList.At(position);
  if (!entry) return;
  const ConstructionController defaults;
  const ConstructionController* joints = constructionControllerScript ? constructionControllerScript.get() : &defaults;
  const std::vector<std::uint8_t> picture =
      buildingPictures ? buildingPictures->Thumbnail(entry->second) : std::vector<std::uint8_t>{};
  const std::optional<std::string> text =
      ExportStoredBuilding(*store, position, joints->fjBreakForce, joints->fjBreakTorque, picture);
  BuildingExports exports(services_->records.storage());
  const ExportWrite written = exports.Write("Building " + std::to_string(position + 1), *text);
  if (!written.ok) {
    Log::Warning("ui: the building could not be exported: " + written.error);
    NoteFile("MsgBuildingExportFailed", "Reason", written.error);
    return;
  }
  Log::Info("ui: building " + std::to_string(position + 1) + " exported to " + written.path);
  NoteFile("MsgBuildingExported", "Path", written.path);
}

void UiController::OpenImportList() {
  PlayClick(okClick);
  Show(importListPanel, true);
  RefreshImportList();
}

void UiController::CloseImportList() {
  PlayClick(closeClick);
  Show(importListPanel, false);
}

void UiController::RefreshImportList() {
  // The old rows go at the end of the frame; hidden now, so the new rows' names are the only
  // shown ones.
  for (Ref<GameObject>& row : importRows_)
    if (row) {
      row->SetActive(false);
      scene().Destroy(*row);
    }
  importRows_.clear();
  if (buildingPictures) buildingPictures->ReleaseShown();
  importFiles_.clear();
  if (services_) {
    BuildingExports exports(services_->records.storage());
    importFiles_ = exports.List();
    if (importListFolderText) importListFolderText->text = exports.Folder();
  }
  Show(importListEmptyTMP, importFiles_.empty());
  for (std::size_t i = 0; i < importFiles_.size(); ++i) AddImportRow(importFiles_[i], int(i) + 1);
  if (importListScroll) {
    if (importListScroll->content) importListScroll->content->sizeDelta = {importRowWidth, importRowHeight * float(importFiles_.size())};
    importListScroll->SetVerticalNormalizedPosition(1);
  }
}

void UiController::AddImportRow(const ExportedFile& file, int number) {
  if (!importListScroll || !importListScroll->content) return;
  const std::string id = std::to_string(number);
  GameObject& row = scene().CreateObject("importFileBtn" + id, &importListScroll->content->transform());
  const float gap = 10;
  row.AddComponent<RectTransform>().Place({0.5f, 1}, {importRowWidth, importRowHeight - gap},
                                          {0, -importRowHeight * float(number - 1)});
  Button& button = row.AddComponent<Button>();
  Ref<UiController> flow = this;
  button.onClick.AddListener([flow, path = file.path] {
    if (flow) flow->ImportBuildingFromPath(path);
  });

  const float picture = importRowHeight - 2 * gap - 10;
  // The text column lines up whether a row has a picture or not.
  const float textLeft = 2 * gap + picture + 2 * gap;
  if (buildingPictures && !file.thumbnailPng.empty()) {
    if (UiTexture texture = buildingPictures->Show(file.thumbnailPng); texture.valid()) {
      GameObject& image = scene().CreateObject("importFileImg" + id, &row.transform());
      image.AddComponent<RectTransform>().Place({0, 0.5f}, {picture, picture}, {2 * gap, 0});
      UiImage& shown = image.AddComponent<UiImage>();
      shown.texture = texture;
    }
  }
  const Vector2 line{importRowWidth - textLeft - 2 * gap, 0.4f * importRowHeight};
  RowText(scene(), "importFileNameTMP" + id, row, {textLeft, -gap}, line, UiTheme::kFontBody,
          ShownName(file.name, file.path));
  auto phrase = [this](const char* key) { return services_ ? services_->localization.Phrase(key) : std::string(key); };
  std::string detail = file.fileName + "  ·  ";
  if (file.ok())
    detail += LocalizedText::FillTokens(phrase("ImportBlocks"), {{"Count", std::to_string(file.blockCount)}});
  else
    detail += phrase("ImportDamaged") + ": " + file.reason;
  Text& info = RowText(scene(), "importFileInfoTMP" + id, row, {textLeft, -gap - line.y}, line, UiTheme::kFontSmall,
                       std::move(detail));
  if (!file.ok()) info.color = UiTheme::kDangerTop;
  importRows_.push_back(&row);
}

bool UiController::ImportBuildingFromPath(const std::string& path) {
  PlayClick(okClick);
  PrefabData* store = PrefabData::data.get();
  if (!store || !services_) {
    Log::Warning("ui: no building store to import " + path + " into");
    NoteFile("MsgBuildingRefused", "Reason", "the building store is not loaded");
    return false;
  }
  const BuildingFileRead read = ReadBuildingFile(services_->records.storage(), path);
  const StoreImportResult result = read.ok ? ImportBuildingIntoStore(*store, read.text) : StoreImportResult{};
  if (!result.ok) {
    // A refused file's content is logged by the store import; one that cannot be read, here.
    if (!read.ok) Log::Warning("ui: " + path + " was not imported: " + read.reason);
    NoteFile("MsgBuildingRefused", "Reason", read.ok ? result.reason : read.reason);
    return false;
  }
  PrefabData::Save(*services_, *store);
  if (ConstructionPanelShown()) {
    if (constructionControllerScript) constructionControllerScript->DestroyPreview();
    store->CurrentConstructionLvlIndexKey = result.key;
    store->IndexOfCurrentKey();
    Show(importListPanel, false);
    ShowBuildingInfo();
    RefreshBuildingButtons();
  }
  Log::Info("ui: " + result.message);
  NoteFile("MsgBuildingImported", "Name", ShownName(result.name, path));
  return true;
}

void UiController::DropFile(const std::string& path) {
  if (!IsBuildingFileName(FileNameOf(path))) {
    Log::Info("ui: " + path + " was dropped; only building files are taken");
    NoteFile("MsgDropNotBuilding", "", "");
    return;
  }
  ImportBuildingFromPath(path);
}

}  // namespace rubble
