// The till's transfer to the server as a program of its own, so that a test can kill it where a
// power cut would (ZX_PONTO_FALHA) and look at what it leaves. Logged in as the administrator of
// company 1 on till "007", as the till tests are.
//
//   zx_transferencia_caixa <main database> <audit database> <till database> [user [password]]
//
// Ends with 0 when the transfer stored everything, 1 when a row was refused, 2 on bad use. The
// system's messages go to the standard error, each question answered "Não".
#include "app/pos/caixa_programa.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/ui/message_driver.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

class MensagensSaidaErro : public zx::ui::MessageDriver {
public:
    bool present(const zx::ui::MessageRequest& r) override {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(r.kind), qUtf8Printable(r.text));
        return false;
    }
};

zx::db::ConnectionParams parametros(const char* banco, int argc, char** argv) {
    zx::db::ConnectionParams p;
    p.database = banco;
    p.user = argc > 4 ? argv[4] : "SYSDBA";
    if (argc > 5) {
        p.password = argv[5];
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "uso: %s <dados> <historico> <frente_caixa> [usuario [senha]]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    zx::ui::setMessageDriver(std::make_unique<MensagensSaidaErro>());
    QTemporaryDir pasta;
    zx::test::abre_caixa_programa(parametros(argv[1], argc, argv), parametros(argv[2], argc, argv),
                                  parametros(argv[3], argc, argv), pasta.path());

    zx::dm_frente_caixa->transfere_dados_servidor();
    const int codigo = zx::erro_gravacao ? 1 : 0;
    delete zx::dm_frente_caixa;
    delete zx::dm;
    return codigo;
}
