#include "app/MultipleFilesTab.h"

#include "app/BatchList.h"
#include "app/BatchListBox.h"
#include "app/BatchOutputFolder.h"
#include "app/MainForm.h"
#include "app/SplitRestore.h"
#include "convert/ProjectFile.h"
#include "platform/AppPaths.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace lumatype::app {
namespace {

// The folder file list's filter: below the shown folder, only the accepted files.
class AcceptedFilesProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* model = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(row, 0, parent);
        const QModelIndex root = model->index(model->rootPath());
        if (parent != root)
            return true;  // the folders on the way to the shown one
        return TMultipleFilesTab::ShellListViewAddFolder(model->filePath(index), model->isDir(index));
    }
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Runs a command body; an exception reaches the standard error box and stops the command.
template <typename F> void guarded(TMainForm& form, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        form.dialogs().error(&form, QString::fromStdString(e.what()));
    }
}

}  // namespace

TMultipleFilesTab::TMultipleFilesTab(TMainForm& form, TBatchListBox& list)
    : QObject(&form)
    , form_(form)
    , list_(list)
    , recent_(std::make_unique<RecentProjects>(DataFolder() + "RecentProjects.ini"))
{
    buildPanes();
    connectCommands();
    fillRecentMenu();
    OutputFolder = new TBatchOutputFolder(list_.parentWidget());
    list_.parentWidget()->layout()->addWidget(OutputFolder);
}

TMultipleFilesTab::~TMultipleFilesTab() = default;

bool TMultipleFilesTab::ShellListViewAddFolder(const QString& path, bool isFolder)
{
    return !isFolder && IsAcceptedFile(path);
}

void TMultipleFilesTab::buildPanes()
{
    QTabWidget* pages = form_.pageControl();
    QWidget* batchPanel = list_.parentWidget();
    const int at = pages->indexOf(batchPanel);
    const QString caption = pages->tabText(at);

    folders_ = new QFileSystemModel(this);
    // The folders shown are watched, so one made after the start appears in the tree.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    ShellTreeView = new QTreeView;
    ShellTreeView->setObjectName("ShellTreeView");
    ShellTreeView->setModel(folders_);
    ShellTreeView->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ShellTreeView->hideColumn(column);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    accepted_ = new AcceptedFilesProxy(this);
    accepted_->setSourceModel(files_);
    accepted_->setSortCaseSensitivity(Qt::CaseInsensitive);
    ShellListView = new QListView;
    ShellListView->setObjectName("ShellListView");
    ShellListView->setModel(accepted_);
    ShellListView->setViewMode(QListView::ListMode);
    ShellListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellListView->setDragEnabled(true);
    ShellListView->setDragDropMode(QAbstractItemView::DragOnly);
    list_.dragSource = ShellListView;

    auto* browser = new QSplitter(Qt::Vertical);
    browser->setObjectName("ShellSplitter");
    browser->addWidget(ShellTreeView);
    browser->addWidget(ShellListView);
    auto* tab = new QSplitter(Qt::Horizontal);
    tab->setObjectName("MultipleFilesSplitter");
    pages->removeTab(at);
    tab->addWidget(browser);
    tab->addWidget(batchPanel);
    // The panel was a page of the tab widget, which hides every page but the current one: hidden,
    // the splitter gives it no width at all.
    batchPanel->show();
    tab->setStretchFactor(1, 1);
    pages->insertTab(at, tab, caption);
    // Sizes given before the tab is first shown would be scaled then: the list gets its width
    // when it shows.
    SplitRestore::Restore(*tab, kListWidth);

    connect(ShellTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { showFolder(folders_->filePath(current)); });
    showFolder(QDir::homePath());
}

void TMultipleFilesTab::showFolder(const QString& folder)
{
    const QModelIndex inTree = folders_->index(folder);
    if (inTree.isValid() && ShellTreeView->currentIndex() != inTree) {
        ShellTreeView->setCurrentIndex(inTree);
        ShellTreeView->scrollTo(inTree);
    }
    const QModelIndex root = files_->setRootPath(folder);
    accepted_->invalidate();
    ShellListView->setRootIndex(accepted_->mapFromSource(root));
    accepted_->sort(0);
}

void TMultipleFilesTab::connectCommands()
{
    auto on = [this](const char* name, auto handler) {
        QAction* a = form_.action(name);
        connect(a, &QAction::triggered, this, handler);
        tabActions_ << a;
    };
    on("AddFile", [this] { AddFileClick(); });
    on("AddFolder", [this] { AddFolderClick(); });
    on("DeleteFileBtn", [this] { DeleteFileBtnClick(); });
    on("EditSelectedItem", [this] { EditSelectedItemClick(); });
    on("NewProject", [this] { NewProjectClick(); });
    on("OpenProject", [this] { OpenProjectClick(); });
    on("SaveProject", [this] { SaveProjectClick(); });
    on("SaveProjectAs", [this] { SaveProjectAsClick(); });
    connect(form_.action("ClearHistory"), &QAction::triggered, this, [this] { ClearHistoryClick(); });
    connect(&list_, &QListWidget::itemDoubleClicked, this, [this] { EditSelectedItemClick(); });
    connect(&list_, &TBatchListBox::folderItemsDropped, this, [this] { ListBoxDragDrop(); });
    connect(&list_, &TBatchListBox::filesDropped, this, [this](const QStringList& p) { DropFileTargetDrop(p); });

    // The batch list's context menu.
    auto* context = new QMenu(&list_);
    context->setObjectName("ListBoxContextMenu");
    context->addAction(form_.action("AddFile"));
    context->addAction(form_.action("DeleteFileBtn"));
    context->addSeparator();
    context->addAction(form_.action("EditSelectedItem"));
    list_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list_, &QWidget::customContextMenuRequested, this,
        [this, context](const QPoint& p) { context->popup(list_.mapToGlobal(p)); });

    // Open Project's drop-down: the recent projects and Clear History.
    MRUList = new QMenu("Recent Projects", &form_);
    MRUList->setObjectName("MRUList");
    if (QToolBar* bar = form_.toolbar("MultipleFilesToolbar"))
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(form_.action("OpenProject")))) {
            button->setMenu(MRUList);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    if (QMenu* menu = form_.menu("MultipleFilesMenu"))
        menu->insertMenu(form_.action("SaveProject"), MRUList);

    connect(form_.pageControl(), &QTabWidget::currentChanged, this, [this] { settleShortcuts(); });
    settleShortcuts();
}

void TMultipleFilesTab::settleShortcuts()
{
    const bool shown = form_.pageControl()->currentIndex() == 1;
    for (QAction* mine : std::as_const(tabActions_)) {
        if (!mine->property("tabKey").isValid())
            mine->setProperty("tabKey", mine->shortcut());
        const QKeySequence key = mine->property("tabKey").value<QKeySequence>();
        mine->setShortcut(shown ? key : QKeySequence());
    }
    if (shown) {
        for (QAction* mine : std::as_const(tabActions_)) {
            const QKeySequence key = mine->shortcut();
            for (QAction* other : form_.actions())
                if (!key.isEmpty() && other != mine && !tabActions_.contains(other) && other->shortcut() == key) {
                    yielded_.insert(other, key);
                    other->setShortcut({});
                }
        }
    } else {
        for (auto it = yielded_.begin(); it != yielded_.end(); ++it)
            if (it.key()->shortcut().isEmpty())
                it.key()->setShortcut(it.value());
        yielded_.clear();
    }
}

void TMultipleFilesTab::AddFilesToList(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    app::AddFilesToList(list_, paths);
    ProjectModified = true;
}

void TMultipleFilesTab::AddFileClick()
{
    if (auto chosen = form_.dialogs().openFiles(&form_, form_.dialogFolder(), kDefaultHtmlFilter, true)) {
        if (!chosen->isEmpty())
            form_.rememberDialogFolder(chosen->first());
        AddFilesToList(*chosen);
    }
}

void TMultipleFilesTab::AddFolderClick()
{
    if (auto chosen = form_.dialogs().chooseFolder(&form_, files_->rootPath()))
        AddFilesToList(AcceptedFilesIn(chosen->folder, chosen->subfolders));
}

void TMultipleFilesTab::DeleteFileBtnClick()
{
    if (list_.selectedItems().isEmpty())
        return;
    if (form_.dialogs().question(&form_, "Are you sure ?", "Are you sure to delete the selected items ?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    qDeleteAll(list_.selectedItems());
    ProjectModified = true;
}

void TMultipleFilesTab::EditSelectedItemClick()
{
    if (list_.selectedItems().isEmpty() || !list_.currentItem())
        return;
    const QString path = list_.currentItem()->text().trimmed();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        shellOpen(path.toStdString());
}

void TMultipleFilesTab::ListBoxDragDrop()
{
    // In the order the list shows them, whatever the order they were selected in.
    QModelIndexList selected = ShellListView->selectionModel()->selectedIndexes();
    std::sort(
        selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& index : selected) {
        QString path = files_->filePath(accepted_->mapToSource(index)).trimmed();
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    AddFilesToList(paths);
}

void TMultipleFilesTab::DropFileTargetDrop(const QStringList& paths) { AddFilesToList(paths); }

void TMultipleFilesTab::fillRecentMenu()
{
    MRUList->clear();
    for (const auto& entry : recent_->Entries()) {
        QAction* a = MRUList->addAction(qs(entry));
        connect(a, &QAction::triggered, this, [this, e = qs(entry)] { MRUListClick(e); });
    }
    MRUList->addSeparator();
    MRUList->addAction(form_.action("ClearHistory"));
}

bool TMultipleFilesTab::offerToSaveProject()
{
    if (!ProjectModified)
        return true;
    auto answer = form_.dialogs().question(&form_, "Save Current Project ?",
        "This project has been modified, would you like to save it before?",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer != QMessageBox::Yes || SaveProjectClick();
}

void TMultipleFilesTab::MRUListClick(const QString& entry)
{
    if (entry.compare(CurrentProject, Qt::CaseInsensitive) == 0)
        return;
    if (!QFileInfo(entry).isFile()) {
        if (form_.dialogs().question(&form_, "File not found",
                entry + " was not found, would you like to remove it from history?", QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes)
            == QMessageBox::Yes) {
            guarded(form_, [&] { recent_->Remove(entry.toStdString()); });
            fillRecentMenu();
        }
        return;
    }
    if (!offerToSaveProject())
        return;
    openProject(entry);
}

void TMultipleFilesTab::ClearHistoryClick()
{
    if (form_.dialogs().question(&form_, "Are you sure ?", "Are you sure to clear history ?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    guarded(form_, [&] { recent_->Clear(); });
    fillRecentMenu();
}

void TMultipleFilesTab::NewProjectClick()
{
    if (!offerToSaveProject())
        return;
    list_.clear();
    CurrentProject.clear();
    ProjectModified = false;
}

void TMultipleFilesTab::OpenProjectClick()
{
    if (!offerToSaveProject())
        return;
    auto chosen = form_.dialogs().openFiles(&form_, {}, kProjectFilter, false);
    if (!chosen || chosen->isEmpty())
        return;
    openProject(chosen->first());
}

void TMultipleFilesTab::openProject(const QString& project)
{
    guarded(form_, [&] {
        QStringList paths;
        for (const auto& file : LoadProjectFile(project.toStdString()))
            paths << qs(file);
        list_.clear();
        app::AddFilesToList(list_, paths);
        CurrentProject = project;
        ProjectModified = false;
        recent_->Add(project.toStdString());
    });
    fillRecentMenu();
}

bool TMultipleFilesTab::SaveProjectClick()
{
    return CurrentProject.isEmpty() ? SaveProjectAsClick() : saveProjectTo(CurrentProject);
}

bool TMultipleFilesTab::SaveProjectAsClick()
{
    const QString folder = CurrentProject.isEmpty() ? QString() : QFileInfo(CurrentProject).absolutePath();
    auto chosen = form_.dialogs().saveFile(&form_, folder, kProjectFilter);
    if (!chosen || chosen->isEmpty())
        return false;
    QString project = *chosen;
    if (QFileInfo(project).suffix().isEmpty())
        project += ".lpj";
    return saveProjectTo(project);
}

bool TMultipleFilesTab::saveProjectTo(const QString& project)
{
    bool saved = false;
    guarded(form_, [&] {
        std::vector<std::string> files;
        for (const QString& entry : BatchEntries(list_))
            files.push_back(entry.toStdString());
        SaveProjectFile(project.toStdString(), files);
        CurrentProject = project;
        ProjectModified = false;
        saved = true;
        recent_->Add(project.toStdString());
    });
    fillRecentMenu();
    return saved;
}

}  // namespace lumatype::app
