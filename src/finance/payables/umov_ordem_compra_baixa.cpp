/*
 * Closes one stored purchase order: its row is loaded for editing, checked on save, marked
 * "Fechada" and stored together with the payable titles the payment condition window writes. The
 * order number comes in through the global `numero_documento`, so the caller must set it before
 * the window is built. A save stores the focused field, runs the checks, posts the row and hands
 * it to `salva_alteracoes`, whose step before the commit opens the condition window. That window
 * gets its input through globals as well, and afterwards the state of the default transaction
 * tells whether it committed. An order already closed takes the same path, with a password in
 * place of the confirmation.
 */
#include "finance/payables/umov_ordem_compra_baixa.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"
#include "finance/payables/umov_ordem_compra.h"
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
#include "sales/repasse_titulos.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace zx::pagar {
namespace baixa_ordem {

const QString kTela = QStringLiteral("frmmov_ordem_compra_baixa");
// The order window's name, used here for the lookups and for loading privileges, so this window
// works under the rights of that screen and not under its own name.
const QString kTelaOrdem = QStringLiteral("frmmov_ordem_compra");
const QString kTitulo = QStringLiteral("Baixa da Ordem de Compra");

// The outer joins keep the order in the result when a reference is empty, such as an order without
// a vehicle. Vehicle, account and cost centre codes are matched within the company, people by code
// alone; CAD_PESSOA is joined twice, for the supplier and for the employee.
const char* const kSql = R"sql(SELECT O.EMPRESA, O.NUMERO, O.EMISSAO, O.DATA_RECEBIMENTO, O.DOCUMENTO, O.FORNECEDOR,
       O.DESCRICAO, O.VALOR, O.VEICULO, O.KM_VOLTA, O.FUNCIONARIO, O.PLANO_CONTAS, O.CENTRO_CUSTO, O.STATUS,
       O.OBSERVACAO,
       CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR,
       CAST(VE.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_VEICULO,
       CAST(VE.PLACA AS VARCHAR(8)) AS PLACA_VEICULO,
       CAST(FU.NOME AS VARCHAR(80)) AS NOME_FUNCIONARIO,
       CAST(PC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_PLANO_CONTAS,
       CAST(CC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CENTRO_CUSTO
  FROM MOV_ORDEM_COMPRA O
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = O.FORNECEDOR
  LEFT JOIN CAD_VEICULO VE ON VE.EMPRESA = O.EMPRESA AND VE.CADASTRO = O.VEICULO
  LEFT JOIN CAD_PESSOA FU ON FU.CADASTRO = O.FUNCIONARIO
  LEFT JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = O.EMPRESA AND PC.CADASTRO = O.PLANO_CONTAS
  LEFT JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = O.EMPRESA AND CC.CADASTRO = O.CENTRO_CUSTO
 WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql";

using forms::LinhaCodigo;
using forms::MembroCodigo;

// The order window's own references, extended with the two this window adds: an account that must
// pass `teste_plano_despesa`, and a cost centre. The list is built on the first call and then
// shared, so it must not depend on a particular order.
const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l = membros_ordem_compra();
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_despesa(r); }));
        l.push_back(forms::membro_centro_custo());
        return l;
    }();
    return lista;
}

// The reference of the order's titles: the description, or the supplier's document before it,
// in 80 characters.
QString historico_ordem(const QString& documento, const QString& descricao) {
    // Without a document the description goes back as it came, uncut; the limit of 80 applies to
    // the joined text below.
    if (documento.trimmed().isEmpty()) {
        return descricao;
    }
    // The prefix takes 7 characters, so a document of 15 and the space leave 57 for the
    // description. Document "123" with "PNEUS" gives "Doc..: 123 PNEUS".
    return (QStringLiteral("Doc..: ") + documento + QLatin1Char(' ') + descricao).left(80);
}

// One instance serves one order, fixed at construction; the dataset holds that single row, or none
// when the company has no such number.
class Tfrmmov_ordem_compra_baixa : public ui::Janela {
public:
    explicit Tfrmmov_ordem_compra_baixa(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "MOV_ORDEM_COMPRA") {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        // Kept as a copy because the global is shared with other windows; the later steps write it
        // back from here before they rely on it.
        numero_ = numero_documento;
        provider_.setSql(kSql);
        registra_historico_provider(provider_);
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_, QStringLiteral("MOV_ORDEM_COMPRA"));
        // Both parameters must be set before `open()`, which runs the query with them.
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("NUMERO") = numero_;
        cds_.open();
        // The key columns go into the WHERE of the update, so that the save reaches this order's
        // row alone.
        for (const char* chave : {"EMPRESA", "NUMERO"}) {
            cds_.fieldByName(chave).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
        // These columns come from the joined tables and do not exist in MOV_ORDEM_COMPRA. With no
        // flags they stay out of the update; a new display column in the query needs the same
        // treatment.
        for (const char* exibido : {"NOME_FORNECEDOR", "DESCRICAO_VEICULO", "PLACA_VEICULO", "NOME_FUNCIONARIO",
                                    "DESCRICAO_PLANO_CONTAS", "DESCRICAO_CENTRO_CUSTO"}) {
            cds_.fieldByName(exibido).setProviderFlags(0);
        }
        monta();
    }
    ~Tfrmmov_ordem_compra_baixa() override { descarta(); }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Qt sends a show event again when a minimised window is restored. Without the flag that
        // would run `btnlimparClick()` once more and throw away what was typed.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { btnlimparClick(); });
        }
    }

private:
    // Lays out one row of controls. A name in `consultas` puts a "..." button right after its code
    // field: "fornecedor" matches `edtfornecedor` and creates `sbfornecedor`. The match is by
    // name, so a renamed control silently loses its button.
    void linha(std::initializer_list<ui::Controle> controles, std::initializer_list<const char*> consultas = {}) {
        auto* h = new QHBoxLayout;
        for (const ui::Controle& c : controles) {
            form_->adiciona(c, h);
            for (const char* membro : consultas) {
                if (c.nome == QStringLiteral("edt") + QString::fromLatin1(membro)) {
                    auto* b = new QToolButton(this);
                    b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(membro));
                    b->setText(QStringLiteral("..."));
                    // Clicking the button leaves the focus in the field being edited.
                    b->setFocusPolicy(Qt::NoFocus);
                    h->addWidget(b, 0, Qt::AlignBottom);
                }
            }
        }
        h->addStretch();
        layout_->addLayout(h);
    }

    void monta() {
        layout_ = new QVBoxLayout(this);
        form_ = std::make_unique<ui::Formulario>(this, cds_);
        const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
        linha({ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
               ui::edit("edtdata_recebimento", QStringLiteral("Recebimento"), "DATA_RECEBIMENTO", 90)
                   .comFormato(data)
                   .obrigatorio(),
               ui::edit("edtdocumento", QStringLiteral("Nº Documento"), "DOCUMENTO", 120).maiusculas().maximo(15),
               ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100)
                   .comFormato({QStringLiteral("0.00"), QStringLiteral("0.00"), {}})
                   .obrigatorio()});
        linha({ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
               ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR",
                        350)},
              {"fornecedor"});
        linha({ui::edit("edtveiculo", QStringLiteral("Veículo"), "VEICULO", 70),
               ui::edit("edtdescricao_veiculo", QStringLiteral("Descrição do Veículo"), "DESCRICAO_VEICULO", 250),
               ui::edit("edtplaca_veiculo", QStringLiteral("Placa"), "PLACA_VEICULO", 80),
               ui::edit("edtkm_volta", QStringLiteral("KM Volta"), "KM_VOLTA", 80)},
              {"veiculo"});
        linha({ui::edit("edtdescricao", QStringLiteral("Descrição da Ordem de Compra"), "DESCRICAO", 450)
                   .maiusculas()
                   .obrigatorio()
                   .maximo(80)});
        linha({ui::edit("edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", 70).obrigatorio(),
               ui::edit("edtnome_funcionario", QStringLiteral("Nome do Funcionário"), "NOME_FUNCIONARIO", 350)},
              {"funcionario"});
        linha({ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110)
                   .obrigatorio()
                   .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
               ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"),
                        "DESCRICAO_PLANO_CONTAS", 300)},
              {"plano_contas"});
        linha({ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70).obrigatorio(),
               ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"),
                        "DESCRICAO_CENTRO_CUSTO", 300)},
              {"centro_custo"});
        linha({ui::memo("edtobservacao", QStringLiteral("Observações"), "OBSERVACAO", 450, 60).maiusculas()});
        auto* h = new QHBoxLayout;
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        h->addStretch();
        h->addWidget(btngravar_);
        h->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        h->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout_->addLayout(h);
        for (const char* nome : {"edtnome_fornecedor", "edtdescricao_veiculo", "edtplaca_veiculo", "edtnome_funcionario",
                                 "edtdescricao_plano_contas", "edtdescricao_centro_custo"}) {
            // The names and descriptions follow from the codes and are never stored, so they
            // cannot be typed over.
            form_->ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(true);
        }
        // Lookups act at any time here: there is no "Alterar" step.
        codigos_ = new forms::CodigosCabecalho(this, cds_, [] { return true; }, kTelaOrdem);
        // Installed after the rows are laid out, when the code fields and their buttons already
        // exist.
        codigos_->instala(referencias());
        defineTecla(Qt::Key_F10, [this] {
            // The shortcut obeys the button's state, so F10 does nothing when no order was found.
            // Moving the focus first takes it out of the field being typed in, as a click on a
            // button would.
            if (btngravar_->isEnabled()) {
                btngravar_->setFocus();
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_);
            // The screen opened by the key may leave its own title and privileges in the globals,
            // so this window's are put back.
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

    void restaura() {
        titulo_tela_atual = kTitulo;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdem);
    }

    QWidget* controle(const char* nome) const { return findChild<QWidget*>(QString::fromLatin1(nome)); }

    // Drops changes at both levels: `cancel()` ends the edit in progress, `cancelUpdates()`
    // discards rows already posted to the dataset but not yet applied. The destructor relies on it
    // too, so leaving by "Sair" stores nothing.
    void descarta() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
        }
    }

    // "Limpar" does not blank the fields: it returns to the stored values and opens the row for
    // editing again. The first show of the window uses it for the same purpose.
    void btnlimparClick() {
        descarta();
        if (cds_.isEmpty()) {
            btngravar_->setEnabled(false);
            return;
        }
        cds_.edit();
        controle("edtemissao")->setFocus();
    }

    // Never returns: the Abort ends the whole save, so callers need no exit of their own after it.
    void para(const char* nome) {
        controle(nome)->setFocus();
        throw Abort();
    }

    // Stops at the first failing field, in the order tested here, with the focus on its control.
    void valida() {
        const auto data = [&](const char* nome, const char* coluna, const QString& mensagem) {
            const db::Field& f = cds_.fieldByName(coluna);
            if (f.isNull() || !f.asDate().isValid()) {
                mostra_mensagem(mensagem);
                para(nome);
            }
        };
        data("edtemissao", "EMISSAO", QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        data("edtdata_recebimento", "DATA_RECEBIMENTO",
             QStringLiteral("Data do Recebimento não Informado ou Inválido. Verifique..."));
        const db::Field& valor = cds_.fieldByName("VALOR");
        // A null amount is tested as 0.0, so an empty field and a typed zero are handled alike.
        if (verifica_valor_nao_informado(QStringLiteral("Valor"), valor.isNull() ? 0.0 : valor.asFloat())) {
            para("edtvalor");
        }
        const struct {
            const char* campo;
            const char* controle;
            const char* rotulo;
        } exigidos[] = {{"FORNECEDOR", "edtfornecedor", "Fornecedor"},
                        {"DESCRICAO", "edtdescricao", "Descrição"},
                        {"FUNCIONARIO", "edtfuncionario", "Funcionário"},
                        {"PLANO_CONTAS", "edtplano_contas", "Plano de Contas"},
                        {"CENTRO_CUSTO", "edtcentro_custo", "Centro de Custo"}};
        for (const auto& e : exigidos) {
            const db::Field& f = cds_.fieldByName(e.campo);
            // A code of "0" counts as not informed, just like null or blanks. The rule covers the
            // whole table, so a description made of "0" alone is refused too.
            const QString v = f.isNull() || f.asString().trimmed() == QLatin1String("0") ? QString() : f.asString();
            if (verifica_campo_nao_informado(v.trimmed(), QString::fromUtf8(e.rotulo))) {
                para(e.controle);
            }
        }
    }

    // Null reads as 0, which the supplier comparison takes as "no supplier".
    int inteiro(const char* coluna) {
        const db::Field& f = cds_.fieldByName(coluna);
        return f.isNull() ? 0 : f.asInteger();
    }
    QString texto(const char* coluna) {
        const db::Field& f = cds_.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString();
    }

    // The supplier stored before this save, whose titles a change would leave behind.
    void verifica_alteracao_fornecedor() {
        // `oldValue()` gives the stored supplier while the field already holds the new one, so
        // this must run before the save is applied. With 12 stored and 15 typed, `anterior` is 12
        // and the titles looked at are those of supplier 12.
        const db::Value antigo = cds_.fieldByName("FORNECEDOR").oldValue();
        const int anterior = antigo.isNull() ? 0 : antigo.asInteger();
        // Nothing to check when the supplier is unchanged or when none was stored before.
        if (anterior == inteiro("FORNECEDOR") || anterior == 0) {
            return;
        }
        tipo_documento = QStringLiteral("OC");
        fornecedor_selecionado = anterior;
        numero_documento = numero_;
        serie_documento = QStringLiteral("1");
        if (ordem_compra_tem_pagamento(anterior, numero_)) {
            db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = anterior;
            st.execute();
            // A missing person or a null name leaves the name empty; the refusal is shown all the
            // same.
            const QString nome = st.next() && !st.field(0).isNull() ? st.field(0).asString() : QString();
            st.close();
            mostra_mensagem(recusa_troca_fornecedor_ordem(nome));
            throw Abort();
        }
    }

    bool temTitulos() {
        // Reads in the default transaction, the one the save is running in, so titles written
        // there and not yet committed are seen. The document type and series must stay equal to
        // those `abreCondicao()` puts in the globals, or the titles would not be found.
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 PARCELA FROM MOV_CONTAS_PAGAR WHERE EMPRESA = :EMPRESA AND DOCUMENTO = 'OC' "
                         "AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO AND SERIE = '1'",
                         &dm->Firebird.defaultTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("FORNECEDOR") = inteiro("FORNECEDOR");
        st.param("NUMERO") = numero_;
        st.execute();
        const bool achou = st.next();
        st.close();
        return achou;
    }

    // Inside the closing's transaction: the condition writes the titles into it and commits both.
    void abreCondicao(bool fechando) {
        // From here to the opening of the window, the globals are its input. They are all filled
        // anew, since the supplier check may have left the old supplier in them.
        tipo_documento = QStringLiteral("OC");
        documento_referencia = tipo_documento;
        fornecedor_selecionado = inteiro("FORNECEDOR");
        numero_documento = numero_;
        serie_documento = QStringLiteral("1");
        // The titles are dated from the receipt of the goods, not from the order's own issue date.
        // The date travels as text, day first: 5 March 2024 becomes "05/03/2024".
        data_emissao_documento = cds_.fieldByName("DATA_RECEBIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
        valor_total_documento = arredonda_valor(cds_.fieldByName("VALOR").asFloat());
        historico_titulo = historico_ordem(texto("DOCUMENTO"), texto("DESCRICAO"));
        observacao_documento = texto("OBSERVACAO");
        // Despite its name, this global carries the account code here, not a description; the text
        // for the titles goes in `historico_titulo`.
        descricao_titulo = texto("PLANO_CONTAS");
        centro_custo_selecionado = inteiro("CENTRO_CUSTO");
        titulo_provisao = false;
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"),
                           QStringLiteral("Condição de Pagamento do Contas a Pagar"), this);
        restaura();
        // An inactive transaction is the sign that the condition window committed. Anything that
        // ended or started the default transaction between its closing and this test would make
        // the answer wrong.
        if (!dm->Firebird.defaultTransaction().active()) {
            return;  // the titles were written and committed with the order
        }
        // The condition wrote nothing: a closed order saved again keeps its titles; a closing
        // without titles is undone, so the order stays "Pendente".
        if (!fechando || temTitulos()) {
            return;
        }
        mostra_mensagem(QStringLiteral("Parcelas do Contas a Pagar não Informado. A Ordem de Compra Continua "
                                       "\"Pendente\". Verifique..."));
        // Leaves through `salva_alteracoes` before its commit and is caught in `btngravarClick()`,
        // which closes the window.
        throw Abort();
    }

    void btngravarClick() {
        // The focused field may hold text not yet in the dataset, for instance when the save comes
        // from the keyboard. It is stored first, so the checks see what is on the screen; a
        // refused value puts the focus back and ends the save.
        if (auto* f = focusWidget()) {
            if (auto* l = form_->ligacao(f->objectName()); l && !l->grava()) {
                f->setFocus();
                throw Abort();
            }
        }
        valida();
        verifica_alteracao_fornecedor();
        // Must be taken before STATUS is changed below. The step run during the save needs to know
        // whether the order was open beforehand, and by then the field already reads "Fechada";
        // that is why the lambda captures this value.
        const bool fechando = texto("STATUS") != QLatin1String("Fechada");
        if (fechando) {
            if (!mostra_confirmacao(QStringLiteral("Desejas realmente Fechar a Ordem de Compra ?"))) {
                return;
            }
            // A field can be assigned only while the row is in edit state.
            if (cds_.state() == db::ClientDataSet::State::Browse) {
                cds_.edit();
            }
            cds_.fieldByName("STATUS").setValue(QStringLiteral("Fechada"));
            cds_.post();
        } else {
            // Changing an order already closed takes the password check instead of the question.
            // Refusing either one returns with the window open and the typed values still in the
            // row.
            if (!verifica_senha_prevencao(false)) {
                return;
            }
            if (cds_.state() != db::ClientDataSet::State::Browse) {
                cds_.post();
            }
        }
        EtapasGravacao etapas;
        // Run before the commit, so the order's update and its titles share one transaction.
        etapas.antesConfirmar = [this, fechando] { abreCondicao(fechando); };
        try {
            // With a single attempt, a failed save does not open the condition window a second
            // time by itself.
            salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{.tentativas = 1}, etapas);
        } catch (const Abort&) {
            // An Abort during the save closes the window too, then goes on to the caller. Other
            // exceptions are not caught here and leave the window open.
            accept();
            throw;
        }
        accept();
    }

    // The declaration order matters: members are destroyed in reverse, so `form_` goes before the
    // dataset it was built on, and `cds_` before the provider it points to.
    db::Provider provider_;
    db::ClientDataSet cds_;
    QVBoxLayout* layout_ = nullptr;
    std::unique_ptr<ui::Formulario> form_;
    QPushButton* btngravar_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    int numero_ = 0;
    bool mostrada_ = false;
};

}  // namespace baixa_ordem

void registra_tela_ordem_compra_baixa() {
    // The window is built each time the screen is requested, and its constructor queries at once,
    // so `numero_documento` must already hold the order's number at that moment.
    registerScreen(baixa_ordem::kTela, baixa_ordem::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<baixa_ordem::Tfrmmov_ordem_compra_baixa>(pai);
    });
}

}  // namespace zx::pagar
