/*
 * Builds the window that changes one customer title already on record, and registers it under its
 * screen name. The constructor binds the query, reads the title, lays out the controls and then
 * hands FormShow to the rights check; FormShow decides from the row just read whether the title
 * may be edited. The lookup codes come from one shared list of members, tied to the edits by name.
 * Saving goes through the base class, with a check that the title's balance and value are still
 * those first read. The caption and rights of the current screen are shared with other windows, so
 * they are set again after a child window closes.
 */
#include "finance/receivables/umov_contas_receber_alteracao.h"

#include "finance/receivables/alteracao_titulo.h"

#include "finance/receivables/rotinas_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

namespace zx::receber {
namespace {

// Serves as both the window's object name and the key it is registered under.
const QString kTela = QStringLiteral("frmmov_contas_receber_alteracao");
// Rights are loaded under this screen's name, not kTela: whoever may save in the receivables
// window may save here.
const QString kTelaReceber = QStringLiteral("frmmov_contas_receber");

using forms::LinhaCodigo;
using forms::MembroCodigo;

// Built on the first call and then shared by every window of this kind, so nothing in it may refer
// to one window. The member names, such as "situacao_titulo", are the ones monta passes to linha
// and asks codigos_ for; renaming one means changing both places.
const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        // Customer, salesperson and agreement are all rows of CAD_PESSOA and differ in query,
        // target field, role and message. This lambda fills in what they share, the lookup and
        // registration screens among it.
        const auto pessoa = [](const char* nome, const char* campo, const char* sql, const char* semente,
                               const char* destino, int papel, const char* tipo, const char* mensagem) {
            MembroCodigo m = MembroCodigo::de(nome, campo, sql);
            m.semente = semente;
            m.consulta = "frmcons_pessoa";
            m.cadastro = "frmcad_pessoa";
            m.preenche = {{destino, "NOME"}};
            m.papeis = papel;
            // The two pointers are captured by value and outlive this call because the callers
            // pass string literals. `tipo` names a column of the fetched row, so each query must
            // select it: the salesperson's query needs TIPO_VENDEDOR.
            m.teste = [tipo, mensagem](const LinhaCodigo& r, bool, db::ClientDataSet&) {
                return forms::teste_papel(r, true, tipo, nullptr, mensagem);
            };
            return m;
        };
        l.push_back(pessoa("cliente", "CLIENTE", "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                           "NOME_CLIENTE", "NOME_CLIENTE", forms::Clientes, "TIPO_CLIENTE",
                           " não está configurado como Cliente. Verifique..."));
        // A salesperson may belong to one company; those with no VEN_EMPRESA are accepted in all
        // of them. A code tied to another company finds no row.
        l.push_back(pessoa("vendedor", "VENDEDOR",
                           "SELECT CADASTRO, NOME, TIPO_VENDEDOR FROM CAD_PESSOA "
                           "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) AND CADASTRO = :CADASTRO",
                           "NOME_VENDEDOR", "NOME_VENDEDOR", forms::Vendedores, "TIPO_VENDEDOR",
                           " não está configurado como Vendedor. Verifique..."));
        l.push_back(pessoa("convenio", "CONVENIO", "SELECT CADASTRO, NOME, TIPO_CONVENIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                           "NOME_CONVENIO", "NOME_CONVENIO", forms::Convenios, "TIPO_CONVENIO",
                           " não está configurado como Convênio. Verifique..."));

        // The adapter drops the two arguments that the revenue-account test has no use for.
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_receita(r); }));

        l.push_back(forms::membro_centro_custo());
        l.push_back(forms::membro_instrucao_cobranca());
        // Situations and accounts are kept per company, so the same code can mean different rows
        // in two companies; both queries need EMPRESA as well as the code.
        l.push_back(forms::membro_catalogo("situacao_titulo", "SITUACAO_TITULO",
                             "SELECT CADASTRO, DESCRICAO FROM CAD_SITUACAO_TITULO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                             "DESCRICAO_SITUACAO_TITULO", "frmcons_situacao_titulo", "frmcad_situacao_titulo"));
        l.push_back(forms::membro_catalogo("conta_boleto_bancario", "CONTA_BOLETO_BANCARIO",
                             "SELECT CADASTRO, DESCRICAO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                             "DESCRICAO_CONTA", "frmcons_conta", "frmcad_conta"));
        return l;
    }();
    return lista;
}

// F4 and F3 of the boleto numbers open the situation's lookup and registration.
class TeclasSituacao : public QObject {
public:
    // The situation field is also the filter's parent, so the filter is destroyed with the field
    // and situacao_ cannot outlive what it points to.
    explicit TeclasSituacao(forms::CampoCodigo* situacao) : QObject(situacao), situacao_(situacao) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F4 || tecla == Qt::Key_F3) {
                ui::Janela::executa([this, tecla] { tecla == Qt::Key_F4 ? situacao_->consulta() : situacao_->cadastro(); });
                // Returning true consumes the key, so the edit and any shortcut handling after it
                // do not see it too. Other keys go on to the base class.
                return true;
            }
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    forms::CampoCodigo* situacao_;
};

// The edit window proper. The base class supplies the form, the buttons and the saving routine;
// this class supplies the query, the layout, the locking rules and the check against concurrent
// changes.
class Tfrmmov_contas_receber_alteracao : public financeiro::JanelaAlteracaoTitulo {
public:
    explicit Tfrmmov_contas_receber_alteracao(QWidget* pai) : JanelaAlteracaoTitulo(pai, "MOV_CONTAS_RECEBER") {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Alteração do Título do Cliente"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // The seven parameters are the title's key, bound later by le(); the SQL must therefore be
        // set before le() is called.
        provider_.setSql(
            "SELECT * FROM PRO_MOV_CONTAS_RECEBER('Select', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, "
            ":PARCELA)");
        le();
        monta();
        // Once the title is in a boleto lot, its boleto number, document number and account are
        // disabled. With lot 12 they are greyed out; with lot 0 they stay enabled. The controls
        // are looked up by name, so monta has to run first.
        const bool lote = cds_.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger() > 0;
        for (const char* nome : {"edtnumero_boleto_bancario", "edtnumero_documento_boleto", "edtconta_boleto_bancario",
                                 "sbconta_boleto_bancario", "edtdescricao_conta"}) {
            controle(nome)->setEnabled(!lote);
        }
        // FormShow reads permite_gravar_tela to enable the save button, so it is passed to the
        // rights check instead of being called directly.
        exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
    }

private:
    // Runs on opening and on every reload. The key is bound again each time, and an open dataset
    // is closed first so that open() fetches the row afresh.
    void le() {
        define_chave_titulo(provider_, true);
        if (cds_.active()) {
            cds_.close();
        }
        cds_.open();
    }

    // The order matters: rows and buttons are created first, because the read-only settings, the
    // codes and the key filters below find their controls by name.
    void monta() {
        const QString formato = QStringLiteral(",0.00");
        linha({ui::edit("edtdocumento", QStringLiteral("Doc."), "DOCUMENTO", 40),
               ui::edit("edtnumero_documento", QStringLiteral("Número"), "NUMERO_DOCUMENTO", 80),
               ui::edit("edtparcela", QStringLiteral("Parc."), "PARCELA", 40),
               data("edtemissao", QStringLiteral("Emissão"), "EMISSAO"),
               data("edtvencimento", QStringLiteral("Vencimento"), "VENCIMENTO"),
               valor("edtvalor", QStringLiteral("Valor Título"), "VALOR", formato).obrigatorio(),
               valor("edtsaldo", QStringLiteral("Saldo"), "SALDO", formato)});
        linha({ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(),
               ui::edit("edtnome_cliente", QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 350)},
              "cliente");
        linhasReferencias();
        linha({ui::edit("edtnumero_boleto_bancario", QStringLiteral("N° Boleto"), "NUMERO_BOLETO_BANCARIO", 150)
                   .maiusculas()
                   .maximo(25),
               ui::edit("edtnumero_documento_boleto", QStringLiteral("N° Doc. Boleto"), "NUMERO_DOCUMENTO_BOLETO", 100),
               ui::edit("edtnumero_lote_boleto_bancario", QStringLiteral("N° Lote Boleto"), "NUMERO_LOTE_BOLETO_BANCARIO", 100)});
        linha({ui::edit("edtconta_boleto_bancario", QStringLiteral("Conta"), "CONTA_BOLETO_BANCARIO", 70),
               ui::edit("edtdescricao_conta", QStringLiteral("Descrição da Conta"), "DESCRICAO_CONTA", 300)},
              "conta_boleto_bancario");
        linha({ui::edit("edtsituacao_titulo", QStringLiteral("Situação Título"), "SITUACAO_TITULO", 70),
               ui::edit("edtdescricao_situacao_titulo", QStringLiteral("Descrição da Situação do Título"),
                        "DESCRICAO_SITUACAO_TITULO", 300)},
              "situacao_titulo");
        linha({ui::edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 70).obrigatorio(),
               ui::edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 300)},
              "vendedor");
        linha({ui::edit("edtconvenio", QStringLiteral("Convênio"), "CONVENIO", 70),
               ui::edit("edtnome_convenio", QStringLiteral("Razão Social / Nome do Convênio"), "NOME_CONVENIO", 300)},
              "convenio");
        linha({ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 450).maiusculas().obrigatorio().maximo(80)});
        linha({ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 450).maiusculas().maximo(80)});
        linha({ui::check("cbentrada", QStringLiteral("Entrada"), "ENTRADA"),
               ui::check("cba_vista", QStringLiteral("Venda a Vista"), "A_VISTA")});

        botoes();

        // These stay read-only for the window's whole life: key parts, balance, lot number and the
        // descriptions filled in by lookups. None of them is in defineLeitura's list, so
        // libera_campos does not open them.
        for (const char* nome : {"edtdocumento", "edtnumero_documento", "edtparcela", "edtsaldo", "edtnumero_lote_boleto_bancario",
                                 "edtnome_cliente", "edtdescricao_plano_contas", "edtdescricao_centro_custo",
                                 "edtdescricao_instrucao_cobranca", "edtdescricao_conta", "edtdescricao_situacao_titulo",
                                 "edtnome_vendedor", "edtnome_convenio"}) {
            form_->ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(true);
        }
        // The condition is evaluated when asked, not now, so it follows the save button as
        // FormShow switches it: a locked title answers false.
        codigos_ = new forms::CodigosCabecalho(this, cds_, [this] { return btngravar_->isEnabled(); }, kTelaReceber);
        codigos_->instala(referencias());
        // The boleto numbers answer F3 and F4 as the situation does.
        auto* situacao = codigos_->campo(QStringLiteral("situacao_titulo"));
        for (const char* nome : {"edtnumero_boleto_bancario", "edtnumero_documento_boleto", "edtnumero_lote_boleto_bancario"}) {
            // The result is used at once, so each name must match an edit created above. Every
            // edit gets its own filter, all owned by the situation field.
            findChild<QLineEdit*>(QString::fromLatin1(nome))->installEventFilter(new TeclasSituacao(situacao));
        }
        // The handler may open another window, which can replace the shared caption and rights;
        // restaura puts this window's back once it returns.
        defineTecla(Qt::Key_F2, [this] {
            trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_);
            restaura();
        });
        defineTecla(Qt::Key_H, [this] {
            trata_tecla_cadastro(Qt::Key_H, 2, this, cds_);
            restaura();
        }, Qt::ControlModifier);
    }

    // Back from a child window: this window's caption, and the receivables screen's rights.
    void restaura() {
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
    }

    // Three outcomes: no row locks everything silently; a title tied to a renegotiation or a
    // closing is locked with a message; any other is opened for editing. It runs again after a
    // reload, so the state always follows the latest row.
    void FormShow() {
        if (cds_.isEmpty()) {
            bloqueia_campos();
            btngravar_->setEnabled(false);
            btnlimpar_->setEnabled(false);
            return;
        }
        // Either link alone locks the title. When both are present, say renegotiation 5 and
        // closing 9, the message names the renegotiation.
        if (cds_.fieldByName("NUMERO_RENEGOCIACAO_TITULO").asInteger() > 0 ||
            cds_.fieldByName("NUMERO_FECHAMENTO_RECEBER").asInteger() > 0) {
            mostra_mensagem(cds_.fieldByName("NUMERO_RENEGOCIACAO_TITULO").asInteger() > 0
                                ? QStringLiteral("O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
                                                 "Impossível Alterar o Registro. Verifique...")
                                : QStringLiteral("O Título do Cliente encontra-se Vinculado no Fechamento do Contas a "
                                                 "Receber. Impossível Alterar o Registro. Verifique..."));
            bloqueia_campos();
            for (const char* nome : {"btngravar", "btnlimpar", "edtcliente", "edtnome_cliente", "sbcliente"}) {
                controle(nome)->setEnabled(false);
            }
            return;
        }
        libera_campos();
        // Saving still depends on the user's rights, whereas clearing is enabled for any editable
        // title.
        btngravar_->setEnabled(permite_gravar_tela);
        btnlimpar_->setEnabled(true);
        btnlimparClick();
    }

    void libera_campos() { defineLeitura(false); }
    void bloqueia_campos() { defineLeitura(true); }
    // One list serves both locking and unlocking, so a field added here is covered in both
    // directions. An editable field left out would stay open on a locked title.
    void defineLeitura(bool sim) {
        for (const char* nome : {"edtemissao", "edtvencimento", "edtvalor", "edtcliente", "edtplano_contas", "edtcentro_custo",
                                 "edtinstrucao_cobranca", "edtnumero_boleto_bancario", "edtnumero_documento_boleto",
                                 "edtconta_boleto_bancario", "edtsituacao_titulo", "edtvendedor", "edtconvenio",
                                 "edtreferencia", "edtobservacao", "cbentrada", "cba_vista"}) {
            form_->ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(sim);
        }
    }

    // FormShow also calls this for an editable title, so opening and reloading end in the same
    // state as pressing the button.
    void btnlimparClick() override { limpa({"edtvalor", "edtcliente", "edtnome_cliente", "sbcliente"}); }

    // Each entry gives the dataset field, its control and the label. Agreement, situation and
    // boleto account are not listed, so this list does not demand them.
    void valida() override {
        JanelaAlteracaoTitulo::valida({{"CLIENTE", "edtcliente", "Cliente"},
                                       {"PLANO_CONTAS", "edtplano_contas", "Plano de Contas"},
                                       {"CENTRO_CUSTO", "edtcentro_custo", "Centro de Custo"},
                                       {"INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", "Instrução de Cobrança"},
                                       {"VENDEDOR", "edtvendedor", "Vendedor"},
                                       {"REFERENCIA", "edtreferencia", "Referência do Título"}});
    }

    // Reading before FormShow lets a title that was linked to a renegotiation or closing in the
    // meantime come back locked.
    void recarrega() override {
        le();
        FormShow();
    }

    // Value and customer are written over the title as it was read: a payment taken
    // meanwhile elsewhere must not be overwritten by a value typed over the old balance.
    void grava() override {
        // Both values are taken before salva starts and copied into the lambda, so the comparison
        // uses what was first read, not what the user has typed.
        const db::Value saldo = cds_.fieldByName("SALDO").oldValue();
        const db::Value valor = cds_.fieldByName("VALOR").oldValue();
        salva(
            {"VALOR", "CLIENTE", "SALDO"},
            [saldo, valor] {
                // Setting SALDO to itself changes no amount, but the update makes Firebird hold
                // the row until the transaction ends, so nobody can alter it between this check
                // and a save in the same transaction. Example: the title was read with value 100
                // and balance 60, then a payment of 20 elsewhere left 40; the condition SALDO = 60
                // matches nothing.
                db::Statement st(dm->Firebird,
                                 "UPDATE MOV_CONTAS_RECEBER SET SALDO = SALDO WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
                                 "AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE "
                                 "AND PARCELA = :PARCELA AND SALDO = :SALDO AND VALOR = :VALOR",
                                 &dm->Firebird.defaultTransaction());
                define_chave_titulo(st);
                st.param("SALDO") = saldo;
                st.param("VALOR") = valor;
                st.execute();
                // Exactly one row means the title is unchanged. Zero means it was altered or
                // deleted, and also results from a null balance or value, since SQL equality is
                // never true for null; the message below then applies.
                return st.rowsAffected() == 1;
            },
            QStringLiteral("O Título do Cliente foi Alterado por Outro Usuário enquanto esta Tela estava Aberta. Nada foi "
                           "Gravado. Verifique..."));
    }

    // Null until monta creates it; the window is passed as its owner, so it is not deleted here.
    forms::CodigosCabecalho* codigos_ = nullptr;
};

}  // namespace

// Stores a factory only: a window, with its query, is built each time the screen is requested.
// This must run before anything opens the screen by name.
void registra_tela_alteracao_titulo() {
    registerScreen(kTela, QStringLiteral("Alteração do Título do Cliente"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_contas_receber_alteracao>(pai);
    });
}

}  // namespace zx::receber
