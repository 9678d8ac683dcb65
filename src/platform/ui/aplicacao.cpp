#include "platform/ui/aplicacao.h"

#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QtGlobal>

#include <exception>

namespace zx::ui {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* alvo, QEvent* evento) {
    std::exception_ptr erro;
    try {
        return QApplication::notify(alvo, evento);
    } catch (const std::exception&) {
        erro = std::current_exception();
    }
    if (tratando_) {
        // An event of the open message failing the same way again (a grid repainting from the
        // lost database): one message at a time, or they would pile up without end.
        try {
            std::rethrow_exception(erro);
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
        return true;
    }
    tratando_ = true;
    struct Fim {
        bool& tratando;
        ~Fim() { tratando = false; }
    } fim{tratando_};
    Janela::executa([&erro] { std::rethrow_exception(erro); });
    return true;
}

}  // namespace zx::ui
