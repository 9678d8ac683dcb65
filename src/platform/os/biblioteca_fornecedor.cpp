#include "platform/os/biblioteca_fornecedor.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace zx::os {

BibliotecaFornecedor::~BibliotecaFornecedor() {
    libera();
}

bool BibliotecaFornecedor::carrega(const QString& caminho) {
    libera();
    erro_.clear();
    // A bare name would go through the loader's search path: only a file we name is loaded.
    if (!QDir::isAbsolutePath(caminho)) {
        erro_ = QStringLiteral("Caminho da biblioteca não é absoluto: ") + caminho;
        return false;
    }
    if (!QFile::exists(caminho)) {
        erro_ = QStringLiteral("Biblioteca não encontrada: ") + caminho;
        return false;
    }
    // Kept mapped after release: texts and objects a library handed to Qt (names, cached
    // strings, registered types) must outlive the handle.
    handle_ = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        erro_ = QString::fromLocal8Bit(dlerror());
        return false;
    }
    return true;
}

void* BibliotecaFornecedor::rotina(const char* nome) const {
    return handle_ ? dlsym(handle_, nome) : nullptr;
}

bool BibliotecaFornecedor::libera() {
    if (!handle_) {
        return false;
    }
    const bool ok = dlclose(handle_) == 0;
    handle_ = nullptr;
    return ok;
}

}  // namespace zx::os
