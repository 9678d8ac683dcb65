// A till selling an invoice as a program of its own, so that a test can kill it where a power
// cut would (ZX_PONTO_FALHA, or the printer simulator's "die after command N") and start it
// again. Logged in as the administrator of company 1 on till "007", as the till tests are.
//
//   zx_venda_caixa <main database> <audit database> <till database> <user> <password>
//                  [options] inicia
//   zx_venda_caixa ... [options] venda <series> <number> [cartao]
//
// Both start the till as its start-up does (the printer's libraries from the INI, the sale left
// by a dead run settled). "inicia" then moves the finished coupons to the server; "venda" presses
// "Cupom" on the invoice: paid silently in cash, or with "cartao" on the payment screen by a
// credit card through TEF for the whole total. Options:
//   --ini <file>        the workstation's INI (the printer's brand, model and libraries)
//   --programa <dir>    the program's folder (the point-of-sale pictures)
//   --tef <dir>         the TEF layer's working folder
//   --tef-livro <file>  the TEF responder's ledger: every pause of the layer waits for its turn
//   --tef-requisicao <file>  the request file the responder takes
//   --relogio-tef <yyyy-MM-ddThh:mm:ss>  where the TEF layer's clock starts
//
// The system's messages go to the standard error as "kind: text"; every question is answered
// "Sim" except the printer's "print again?", answered "Não". The coupon the invoice got goes to
// the standard output as "CUPOM <faturado> <till> <year> <number> <COO>". Ends with 0, or 1
// when a row was refused.
#include "app/pos/caixa_programa.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/configuracao_inicial.h"
#include "common/ponto_falha.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/ui/message_driver.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/telas_cupom_fiscal_documento.h"
#include "pos/telas_forma_pagamento.h"
#include "sales/cupom_fiscal_documento.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

class VendaMensagensSaida : public zx::ui::MessageDriver {
public:
    bool present(const zx::ui::MessageRequest& r) override {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(r.kind), qUtf8Printable(r.text));
        std::fflush(stderr);
        return !r.text.contains(QLatin1String("Deseja imprimir novamente?"));
    }
};

// The TEF layer's time: fixed pauses pass at once, and every pause first waits until the
// responder has answered what is in its folder (its state file says it is free), as the
// manager's own pace would; the clock moves on by the pause.
class VendaRelogioTef : public zx::RelogioTef {
public:
    VendaRelogioTef(QDateTime inicio, QString estado, QString requisicao)
        : atual_(std::move(inicio)),
          estado_(std::move(estado)),
          requisicao_(std::move(requisicao)) {}
    QDateTime agora() override { return atual_; }
    void espera(int milissegundos, const QString&) override {
        atual_ = atual_.addMSecs(milissegundos);
        // A generous bound: only a responder that died reaches it.
        const QDeadlineTimer prazo(5 * 60 * 1000);
        while (!livre() && !prazo.hasExpired()) {
            QThread::msleep(5);
        }
    }

private:
    bool livre() const {
        QFile f(estado_);
        if (!f.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QJsonObject e = QJsonDocument::fromJson(f.readAll()).object();
        if (!e.value(QStringLiteral("livre")).toBool()) {
            return false;
        }
        // The request written since has been taken, or is the one it leaves unanswered.
        struct stat st {};
        if (::stat(QFile::encodeName(requisicao_).constData(), &st) != 0) {
            return true;
        }
        const QJsonArray ignorada = e.value(QStringLiteral("ignorada")).toArray();
        const qint64 mtime_ns =
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return ignorada.size() == 3 &&
               ignorada[0].toString() == QString::number(static_cast<quint64>(st.st_ino)) &&
               ignorada[1].toString() == QString::number(mtime_ns) &&
               ignorada[2].toString() == QString::number(static_cast<qint64>(st.st_size));
    }
    QDateTime atual_;
    QString estado_;
    QString requisicao_;
};

zx::db::ConnectionParams venda_parametros(const QString& banco, const QString& usuario,
                                          const QString& senha) {
    zx::db::ConnectionParams p;
    p.database = banco.toStdString();
    p.user = usuario.toStdString();
    p.password = senha.toStdString();
    return p;
}

// The transfer's wait window is the first thing the transfer does once the server answers:
// a kill there leaves the sale recorded and nothing carried yet.
class VendaAntesTransferencia : public QObject {
public:
    bool armado = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (armado && e->type() == QEvent::Show) {
            if (auto* j = qobject_cast<zx::Tfrmbarra_progresso*>(o)) {
                if (j->lbtexto->text().startsWith(QLatin1String("Transferindo os Dados"))) {
                    armado = false;
                    zx::ponto_falha("venda_concluida");
                }
            }
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    zx::db::initFirebirdRoot();
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 6) {
        std::fprintf(stderr,
                     "uso: %s <dados> <historico> <frente_caixa> <usuario> <senha> [opções] "
                     "inicia | venda <serie> <numero> [cartao]\n",
                     argv[0]);
        return 2;
    }
    const QStringList bancos = args.mid(0, 5);
    args = args.mid(5);
    QString tef_livro;
    QString tef_requisicao;
    QDateTime relogio_tef = QDateTime::currentDateTime();
    while (args.size() >= 2 && args.front().startsWith(QLatin1String("--"))) {
        const QString opcao = args.takeFirst();
        const QString valor = args.takeFirst();
        if (opcao == QLatin1String("--ini")) {
            zx::arquivo_ini = valor;
        } else if (opcao == QLatin1String("--programa")) {
            zx::diretorio_programa = valor;
        } else if (opcao == QLatin1String("--tef")) {
            zx::diretorio_trabalho_tef = valor;
        } else if (opcao == QLatin1String("--tef-livro")) {
            tef_livro = valor;
        } else if (opcao == QLatin1String("--tef-requisicao")) {
            tef_requisicao = valor;
        } else if (opcao == QLatin1String("--relogio-tef")) {
            relogio_tef = QDateTime::fromString(valor, Qt::ISODate);
        } else {
            std::fprintf(stderr, "opção desconhecida: %s\n", qUtf8Printable(opcao));
            return 2;
        }
    }
    const QString comando = args.value(0);
    const bool venda = comando == QLatin1String("venda") && args.size() >= 3;
    if (!venda && comando != QLatin1String("inicia")) {
        std::fprintf(stderr, "comando inválido\n");
        return 2;
    }
    if (!tef_livro.isEmpty()) {
        QFileInfo livro(tef_livro);
        zx::define_relogio_tef(std::make_unique<VendaRelogioTef>(
            relogio_tef,
            livro.dir().filePath(livro.completeBaseName() + QStringLiteral(".estado.json")),
            tef_requisicao));
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    zx::ui::setMessageDriver(std::make_unique<VendaMensagensSaida>());
    QTemporaryDir pasta;
    zx::usa_impressora_fiscal = QStringLiteral("Sim");
    zx::pausa_final_barra_progresso = 0;
    zx::test::abre_caixa_programa(venda_parametros(bancos[0], bancos[3], bancos[4]),
                                  venda_parametros(bancos[1], bancos[3], bancos[4]),
                                  venda_parametros(bancos[2], bancos[3], bancos[4]), pasta.path());
    zx::carrega_dados_sessao_frente_caixa();

    zx::registra_regras_nfe();
    zx::registra_telas_forma_pagamento();
    zx::registra_cupom_fiscal_documento();
    zx::ecf::registra_frente_caixa();
    // The till's start-up: the printer ready, a sale a dead run left settled.
    zx::inicia_impressora_frente_caixa();

    if (!venda) {
        zx::dm_frente_caixa->transfere_dados_servidor();
    } else {
        VendaAntesTransferencia antes_transferencia;
        app.installEventFilter(&antes_transferencia);
        const bool cartao = args.value(3) == QLatin1String("cartao");
        const auto emite = zx::emite_cupom_fiscal_documento;
        zx::emite_cupom_fiscal_documento = [&](const zx::DocumentoCupom& documento) {
            antes_transferencia.armado = true;
            zx::CupomDocumento c;
            if (!cartao) {
                c = emite(documento);
            } else {
                zx::DocumentoCupom d = documento;
                d.mostra_forma_pagamento = true;
                const QString valor = QString::number(d.valor_total, 'f', 2).replace('.', ',');
                using zx::test::Driver;
                zx::test::comJanelas(
                    [&] { c = emite(d); }, {[&](Driver& tela) {
                        zx::test::comJanelas(
                            [&] { tela.tecla(Qt::Key_4); }, {[&](Driver& s) {
                                zx::test::comJanelas(
                                    [&] { s.clica(QStringLiteral("btncartao_credito")); },
                                    {[&](Driver& v) {
                                        v.digita(QStringLiteral("edtvalor"), valor);
                                        v.clica(QStringLiteral("btnok"));
                                    }});
                            }});
                        tela.tecla(Qt::Key_F12);
                        if (tela.janela()->isVisible()) {
                            tela.tecla(Qt::Key_Escape);
                        }
                    }});
            }
            antes_transferencia.armado = false;
            std::printf("CUPOM %d %s %d %d %d\n", c.faturado ? 1 : 0, qUtf8Printable(c.caixa),
                        c.ano, c.numero, c.numero_cupom_fiscal);
            std::fflush(stdout);
            return c;
        };
        zx::modelo_documento_fiscal = QStringLiteral("NFe");
        zx::serie_documento = args[1];
        zx::numero_documento = args[2].toInt();
        {
            zx::Tfrmmov_nota_fiscal_venda nota;
            zx::test::Driver(&nota).clica(QStringLiteral("btncupom"));
        }
        app.removeEventFilter(&antes_transferencia);
    }
    const int codigo = zx::erro_gravacao ? 1 : 0;
    zx::ecf::descarrega_impressora_fiscal();
    delete zx::dm_frente_caixa;
    delete zx::dm;
    return codigo;
}
