/*
 * Alters one instalment of a supplier's title, chosen by the key that the opener leaves in global
 * variables. The constructor reads the row, builds the controls over it and then checks the
 * rights; FormShow enables the saving. Child windows overwrite some of those globals, so the
 * creditor's number is remembered at construction and put back after each of them. On saving,
 * value and creditor are guarded by an update that succeeds only on an instalment with nothing
 * paid.
 */
#include "finance/payables/umov_contas_pagar_alteracao.h"

#include "finance/payables/credor_pagar.h"
#include "finance/receivables/alteracao_titulo.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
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

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace zx::pagar {
// Named, so that the library's unity batches keep these local names apart.
namespace alteracao {

const QString kTela = QStringLiteral("frmmov_contas_pagar_alteracao");
const QString kTelaPagar = QStringLiteral("frmmov_contas_pagar");

using forms::LinhaCodigo;
using forms::MembroCodigo;

// The list is built at the first call and shared by later windows. The tests it holds capture
// nothing, so no window's state is kept in it.
const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        MembroCodigo credor = MembroCodigo::de("fornecedor", "FORNECEDOR", kSqlCredor);
        credor.semente = "NOME_FORNECEDOR";
        credor.consulta = "frmcons_pessoa";
        credor.cadastro = "frmcad_pessoa";
        credor.preenche = {{"NOME_FORNECEDOR", "NOME"}};
        // The creditor may be a supplier, carrier, salesperson or employee, so the four roles are
        // combined for the lookup. teste_credor then judges the row that was read.
        credor.papeis = forms::Fornecedores | forms::Transportadoras | forms::Vendedores | forms::Funcionarios;
        credor.teste = [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return teste_credor(r); };
        l.push_back(credor);
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_despesa(r); }));
        l.push_back(forms::membro_centro_custo());
        l.push_back(forms::membro_instrucao_cobranca());
        return l;
    }();
    return lista;
}

// A registration window leaves its own person in the login state; the creditor the opener had
// comes back, so that it reloads the same document.
class CodigosAlteracao : public forms::CodigosCabecalho {
public:
    // The codes are given the name of the payables screen, not of this window, in line with
    // restaura, which loads the rights of that same screen.
    CodigosAlteracao(ui::Janela* janela, db::ClientDataSet& registro, std::function<bool()> editavel, int fornecedor)
        : CodigosCabecalho(janela, registro, std::move(editavel), kTelaPagar), fornecedor_(fornecedor) {}

protected:
    void depoisCadastro(const MembroCodigo&) override { fornecedor_selecionado = fornecedor_; }

private:
    int fornecedor_;
};

// Fills the six key parameters from the globals set by the opener. It is a template so that the
// provider that reads the row and the statement that guards the save use exactly the same key; a
// column added to one query must be added to the other.
template <class P>
void chave_parcela(P& p) {
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = tipo_documento;
    p.param("FORNECEDOR") = fornecedor_selecionado;
    p.param("NUMERO") = numero_documento;
    p.param("SERIE") = serie_documento.trimmed();
    p.param("PARCELA") = parcela_titulo;
}

class Tfrmmov_contas_pagar_alteracao : public financeiro::JanelaAlteracaoTitulo {
public:
    // fornecedor_selecionado is copied before anything else can open a window that changes it.
    explicit Tfrmmov_contas_pagar_alteracao(QWidget* pai)
        : JanelaAlteracaoTitulo(pai, "MOV_CONTAS_PAGAR"), fornecedor_aberto_(fornecedor_selecionado) {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Alteração do Título do Fornecedor"));
        titulo_tela_atual = windowTitle();
        // The six parameters are the full key of an instalment, so the procedure is asked for one
        // title and not for a list.
        provider_.setSql(
            "SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NOME_FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, "
            "REFERENCIA, OBSERVACAO, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, DESCRICAO_PLANO_CONTAS, CENTRO_CUSTO, "
            "DESCRICAO_CENTRO_CUSTO, INSTRUCAO_COBRANCA, DESCRICAO_INSTRUCAO_COBRANCA, PROVISAO "
            "FROM PRO_MOV_CONTAS_PAGAR('Select', :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, :SERIE, :PARCELA)");
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."));
        // Has to come before monta(), which reads PROVISAO and binds the controls to the fields of
        // the open dataset.
        le();
        finaliza_barra_progresso();
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
    }

private:
    // Used for the first reading and for reloads. An open dataset is closed first so that open()
    // runs the query again with the current key, and the field flags are set again after each
    // opening.
    void le() {
        chave_parcela(provider_);
        if (cds_.active()) {
            cds_.close();
        }
        cds_.open();
        // Rows are found by the key as read: a changed creditor moves the instalment.
        for (const char* chave : {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
            // If creditor 10 is changed to 12, the update looks for the row under 10 and writes 12
            // into it. Without pfInUpdate the new creditor would not be written; without the key
            // flags the row could not be located by its old values.
            cds_.fieldByName(chave).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
        for (const char* exibido : {"NOME_FORNECEDOR", "DESCRICAO_PLANO_CONTAS", "DESCRICAO_CENTRO_CUSTO",
                                    "DESCRICAO_INSTRUCAO_COBRANCA"}) {
            // These four are descriptions shown beside their codes. With no flags they take part
            // neither in the SET nor in the WHERE of the update.
            cds_.fieldByName(exibido).setProviderFlags(0);
        }
    }

    void monta() {
        const QString formato = QStringLiteral("0.00");
        linha({ui::edit("edtdocumento", QStringLiteral("Doc."), "DOCUMENTO", 40),
               ui::edit("edtnumero", QStringLiteral("Número"), "NUMERO", 80),
               ui::edit("edtparcela", QStringLiteral("Parc."), "PARCELA", 40),
               data("edtemissao", QStringLiteral("Emissão"), "EMISSAO"),
               data("edtvencimento", QStringLiteral("Vencimento"), "VENCIMENTO"),
               valor("edtvalor", QStringLiteral("Valor Título"), "VALOR", formato).obrigatorio(),
               valor("edtsaldo", QStringLiteral("Saldo"), "SALDO", formato)});
        linha({ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
               ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR", 350)},
              "fornecedor");
        linhasReferencias();
        linha({ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 450).maiusculas().obrigatorio().maximo(80)});
        linha({ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 450).maiusculas().maximo(80)});
        auto* provisao = new QCheckBox(QStringLiteral("Provisão"), this);
        provisao->setObjectName(QStringLiteral("cbprovisao"));
        // "2" means provision. The box is set from the row just read and then disabled, so it
        // informs and cannot be changed here.
        provisao->setChecked(cds_.fieldByName("PROVISAO").asString() == QLatin1String("2"));
        provisao->setEnabled(false);
        layout_->addWidget(provisao);
        botoes();

        // The controls must exist by now, because each is looked up by name. The key parts shown,
        // the balance and the descriptions are locked; the descriptions change through their
        // codes.
        for (const char* nome : {"edtdocumento", "edtnumero", "edtparcela", "edtsaldo", "edtnome_fornecedor",
                                 "edtdescricao_plano_contas", "edtdescricao_centro_custo",
                                 "edtdescricao_instrucao_cobranca"}) {
            form_->ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(true);
        }
        // The save button's state also decides whether the codes can be edited, so disabling it in
        // FormShow locks both together.
        codigos_ = new CodigosAlteracao(this, cds_, [this] { return btngravar_->isEnabled(); }, fornecedor_aberto_);
        codigos_->instala(referencias());
        defineTecla(Qt::Key_F2, [this] {
            // The key may open a registration window that replaces the shared caption, rights and
            // creditor, so restaura() follows at once.
            trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_);
            restaura();
        });
        defineTecla(
            Qt::Key_H,
            [this] {
                trata_tecla_cadastro(Qt::Key_H, 2, this, cds_);
                restaura();
            },
            Qt::ControlModifier);
    }

    // Back from a child window: this caption, the payables' rights, and the document the opener
    // reloads.
    void restaura() {
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        // chave_parcela reads this global. Left with another person's number, it would make the
        // next reading or the guard on saving look for a different title.
        fornecedor_selecionado = fornecedor_aberto_;
    }

    void FormShow() {
        // No row was found for the key, so saving is disabled and nothing else is prepared.
        if (cds_.isEmpty()) {
            btngravar_->setEnabled(false);
            return;
        }
        btngravar_->setEnabled(permite_gravar_tela);
        btnlimparClick();
    }

    // The names cover the value and the creditor with its name and lookup button, the same data
    // that grava() protects against a payment made meanwhile.
    void btnlimparClick() override { limpa({"edtvalor", "edtfornecedor", "edtnome_fornecedor", "sbfornecedor"}); }

    void valida() override {
        // Each entry gives the column to check, the control that shows it and the name used for
        // it.
        JanelaAlteracaoTitulo::valida({{"FORNECEDOR", "edtfornecedor", "Fornecedor"},
                                       {"PLANO_CONTAS", "edtplano_contas", "Plano de Contas"},
                                       {"CENTRO_CUSTO", "edtcentro_custo", "Centro de Custo"},
                                       {"INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", "Instrução de Cobrança"},
                                       {"REFERENCIA", "edtreferencia", "Referência do Título"}});
    }

    // Reads the row again, then goes through FormShow so that the button and the fields match what
    // is now stored.
    void recarrega() override {
        le();
        FormShow();
    }

    // Value and creditor are written only while the stored instalment is still unpaid: a
    // payment taken elsewhere since it was read would be lost under the typed value.
    void grava() override {
        salva(
            {"VALOR", "FORNECEDOR", "SALDO"},
            [] {
                // Assigning SALDO to itself changes no data, but Firebird then holds the row for
                // this transaction, so another user cannot record a payment between this test and
                // the save. SALDO = VALOR is true while nothing has been paid: a title of 500.00
                // with 200.00 paid has a balance of 300.00 and is not matched.
                db::Statement st(dm->Firebird,
                                 "UPDATE MOV_CONTAS_PAGAR SET SALDO = SALDO WHERE EMPRESA = :EMPRESA "
                                 "AND DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO "
                                 "AND SERIE = :SERIE AND PARCELA = :PARCELA AND SALDO = VALOR",
                                 &dm->Firebird.defaultTransaction());
                // The key carries the creditor as stored, not the one just typed, because the row
                // still has its old creditor at this point.
                chave_parcela(st);
                st.execute();
                // One row means the instalment exists and is unpaid. Zero means it was paid, moved
                // or deleted since it was read, and the message below is used.
                return st.rowsAffected() == 1;
            },
            QStringLiteral("A Parcela do Fornecedor foi Paga por Outro Usuário enquanto esta Tela estava Aberta. O Valor "
                           "e o Fornecedor não podem mais ser Alterados. Verifique..."));
    }

    // The creditor in the key when the window was opened. It does not follow a creditor typed
    // here, since the opener reloads its document by the original one.
    int fornecedor_aberto_;
    forms::CodigosCabecalho* codigos_ = nullptr;
};

}  // namespace alteracao

// Registers the window under its own name, although its rights are those of the payables screen.
// The factory creates a new window per opening, so the key is taken afresh from the globals.
void registra_alteracao_contas_pagar() {
    registerScreen(alteracao::kTela, QStringLiteral("Alteração do Título do Fornecedor"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<alteracao::Tfrmmov_contas_pagar_alteracao>(pai);
    });
}

}  // namespace zx::pagar
