/*
 * Loads and releases the report module and finds its routines, keeping handle_dll_impressao in
 * step.
 */
#include "common/biblioteca_relatorios.h"

#include "common/uglobal.h"
#include "platform/os/biblioteca_fornecedor.h"

#include <QCoreApplication>
#include <QDir>

namespace zx {
namespace {

// One holder, made on first use and shared by loading, lookup and release, so all three act on the
// same module.
os::BibliotecaFornecedor& biblioteca() {
    static os::BibliotecaFornecedor b;
    return b;
}

}  // namespace

QString caminho_dll_relatorios() {
    const QString pasta =
        diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    return QDir(QDir(pasta).absolutePath()).filePath(QLatin1String(kArquivoBibliotecaRelatorios));
}

void carrega_dll_relatorios() {
    handle_dll_impressao = biblioteca().carrega(caminho_dll_relatorios());
}

bool libera_dll_relatorios() {
    // Cleared before the release, whatever that answers.
    handle_dll_impressao = false;
    return biblioteca().libera();
}

void* rotina_dll_relatorios(const char* nome) {
    return biblioteca().rotina(nome);
}

}  // namespace zx
