/*
 * Opens one payment dialog at a time on a seeded till and lets a test work it through a Driver.
 * SetUp fills both databases and the program directory, then registers the lookup screens; a test
 * may change switches with empresa(), which reloads the session, before abre() builds the dialog.
 * The dialog gets the address of troca_, so the exchange data can be examined after it closes.
 * janela_ is a guarded pointer that aberta(), sai() and TearDown consult, as the dialog may be
 * gone by then. The globals set here belong to the process and must be put back.
 */
#pragma once
// A till selling beside the server for the cash and card payment dialogs: the dialogs'
// background pictures, a seller, a customer who is no seller, the till company's switches and
// the real person lookup on F4.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "pos/dialogos/troca_pagamento.h"
#include "registrations/consultas/consultas.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

#include <utility>

namespace zx::test {
namespace pagamento_frente_caixa {

class PagamentoFrenteCaixaTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        mostra_senha_prevencao = executa_senha_prevencao;
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        // The program directory is a global, kept here so TearDown can restore it before the
        // temporary folder is removed with the fixture.
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        for (const char* f :
             {"fnd_pagto_dinheiro.JPG", "fnd_pagto_cartao.JPG", "fnd_selecao_cartao.JPG",
              "fnd_selecao_cartao_convcard.JPG", "fnd_selecao_cartao_cappta.JPG"}) {
            figura.save(pasta_.filePath(QStringLiteral("picture/ecf/") + QLatin1String(f)), "JPG");
        }
        // The same people on both databases: the till reads its own unless it syncs.
        for (db::Connection* c : {&banco(), &dm_frente_caixa->Firebird}) {
            // In the type columns '2' means yes and '1' no: 22 is a customer and not a seller, 23
            // and 24 are sellers and not customers.
            for (const char* s : {
                     "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) "
                     "VALUES (22, 'ANA CLIENTE', '2', '1')",
                     "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, "
                     "VEN_INATIVO) "
                     "VALUES (23, 'VICTOR VENDEDOR', '1', '2', '1')",
                     "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, "
                     "VEN_INATIVO) "
                     "VALUES (24, 'VERA VENDEDORA', '1', '2', '1')",
                 }) {
                db::Statement st(*c, s);
                st.execute();
            }
        }
        consultas::registra_telas();
        // Runs after the rows are in place, since it also loads the session from the till's
        // database.
        empresa({});
        mensagens();
    }
    void TearDown() override {
        // Deleting an open dialog comes first, while the screens and database it may use still
        // exist. The pointer is null when the dialog has already gone.
        if (janela_) {
            delete janela_.data();
        }
        // Takes back what registra_telas() registered, so the next SetUp starts without these
        // screens.
        for (const catalogos::Membro& m : consultas::membros()) {
            unregisterScreen(m.consulta.tela);
        }
        diretorio_programa = diretorio_anterior_;
        mostra_senha_prevencao = nullptr;
        usa_impressora_fiscal.clear();
        modo_off_line = falha_conexao_servidor = false;
        tela_sistema_atual = 0;
        texto_retorno.clear();
        titulo_tela_atual.clear();
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // The till company's switches: the columns named take the values given, every other
    // switch of these dialogs is off.
    void empresa(std::vector<std::pair<const char*, QString>> valores) {
        // The value '1' is off here and the discount limit is 0. Each call writes all of these, so
        // a switch turned on by an earlier call goes off again unless it is named once more.
        std::vector<std::pair<const char*, QString>> todos = {
            {"IDENTIFICA_VENDEDOR_ECF", QStringLiteral("1")},
            {"USA_DADOS_SINCRONIZADOS_ECF", QStringLiteral("1")},
            {"UTILIZA_LIMITE_DESCONTO_VENDA", QStringLiteral("1")},
            {"USA_DESCONTO_CLIENTE_VENDA", QStringLiteral("1")},
            {"PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("0")},
            {"DIGITA_QUANTIDADE_PARCELAS_TEF", QStringLiteral("1")},
        };
        for (auto& [coluna, valor] : valores) {
            bool achado = false;
            for (auto& t : todos) {
                if (QLatin1String(t.first) == QLatin1String(coluna)) {
                    t.second = valor;
                    achado = true;
                }
            }
            // A column outside the defaults is simply added. Later calls don't reset it, as it is
            // not in the list above.
            if (!achado) {
                todos.emplace_back(coluna, valor);
            }
        }
        for (const auto& [coluna, valor] : todos) {
            // A column name cannot be a bound parameter, so it is joined into the statement and
            // must be a real column of CAD_EMPRESA; the value is bound.
            db::Statement st(dm_frente_caixa->Firebird, std::string("UPDATE CAD_EMPRESA SET ") +
                                                            coluna + " = :V WHERE CADASTRO = 1");
            st.param("V") = valor;
            st.execute();
        }
        carrega_dados_sessao_frente_caixa();
    }
    // J must be a QDialog built from a TrocaPagamento and offer devolve_em(). The fixture's copy
    // is used for the return because it outlives the dialog. show() gives control back at once,
    // where exec() would block the test. janela_ follows the latest dialog, so close one before
    // opening another.
    template <class J>
    Driver abre(const TrocaPagamento& troca) {
        troca_ = troca;
        auto* j = new J(troca);
        j->devolve_em(&troca_);
        janela_ = j;
        j->show();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        return Driver(j);
    }
    bool aberta() {
        // Lets a pending close or deletion take effect before the pointer is asked.
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }
    // "Sair", when the dialog is still there (a failed check must not crash the next case).
    void sai(Driver& d) {
        if (aberta()) {
            d.clica(QStringLiteral("btnsair"));
        }
    }
    // A lookup script: the row whose first column holds `codigo`, chosen.
    static std::function<void(Driver&)> escolhe(const QString& codigo) {
        // The code is captured by value because the script runs later, once the lookup is open. If
        // no row matches, the button is still clicked with the row that was current.
        return [codigo](Driver& p) {
            auto* g = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->model()->index(r, 0).data().toString().trimmed() == codigo) {
                    g->setCurrentIndex(g->model()->index(r, 0));
                }
            }
            p.clica(QStringLiteral("btnselecionar"));
        };
    }

    TrocaPagamento troca_;
    QPointer<QDialog> janela_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
};

}  // namespace pagamento_frente_caixa
}  // namespace zx::test
