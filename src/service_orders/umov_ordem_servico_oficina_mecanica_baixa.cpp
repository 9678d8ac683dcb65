#include "service_orders/umov_ordem_servico_oficina_mecanica_baixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/erros_banco.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/janela_movimento.h"
#include "forms/movimento.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/entradas_baixa_ordem_servico.h"
#include "service_orders/cupom_ordem_servico.h"
#include "service_orders/faturamento_ordem_servico.h"
#include "service_orders/impressao_ordem_servico.h"
#include "service_orders/itens_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/regras_baixa_ordem_servico.h"
#include "service_orders/umov_ordem_servico_funcionario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zx::ordem_servico {
namespace baixa_oficina_detalhe {

// The name the window is registered under. Its rights are not looked up by this name but by
// kTelaOrdemServico, in declaracaoBaixa and tela_privilegio().
const char* const kTelaBaixaOficina = "frmmov_ordem_servico_oficina_mecanica_baixa";

// The parameter names matter: abreDataSet binds EMPRESA and NUMERO on whichever of the three
// providers it is given, so the three selects must keep both names.
constexpr const char* kSelectOrdemBaixa =
    "SELECT * FROM PRO_MOV_ORDEM_SERVICO_MECANICA('Select', :EMPRESA, NULL, NULL, NULL, :NUMERO)";
constexpr const char* kSelectItensBaixa =
    "SELECT * FROM PRO_MOV_IT_ORDEM_MECANICA('Select', :EMPRESA, :NUMERO)";
// Every line of the order: the hours and a new line's number depend on all of them.
constexpr const char* kSelectFuncionariosBaixa =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.ITEM, I.SEQ, I.FUNCIONARIO,
 CAST(F.NOME AS VARCHAR(80)) AS NOME_FUNCIONARIO, I.DATA, I.HORA_INICIAL, I.HORA_FINAL, I.TOTAL_HORAS
 FROM MOV_IT_ORDEM_SERVICO_FUNCIO I
 LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = I.FUNCIONARIO
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.NUMERO, I.ITEM, I.SEQ)sql";
// The city comes by an outer join, so a person without a city is still found, with a null ESTADO.
// seguradora() reads CADASTRO, NOME, TIPO_CLIENTE and ESTADO by these column names.
constexpr const char* kSeguradoraBaixa = R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO,
 CAST(CI.NOME || ' - ' || CI.ESTADO AS VARCHAR(55)) AS NOME_CIDADE, CI.ESTADO, P.FONE_01, P.CELULAR,
 P.TIPO_CLIENTE, P.CLI_BLOQUEAR_VENDA_CREDIARIO
 FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
 WHERE P.CADASTRO = :CADASTRO)sql";
// Starts from the company and joins the product loosely: the row comes back even when the company
// names no labour product or the product is gone. incluiMaoObra relies on this, testing the code
// for null and taking a null price as 0.
constexpr const char* kMaoObraBaixa =
    R"sql(SELECT C.PRODUTO_HORAS_TRABALHADAS, P.DESCRICAO, P.UNIDADE, P.PRECO_VENDA, P.TIPO
 FROM CAD_EMPRESA C
 LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = C.CADASTRO AND P.CADASTRO = C.PRODUTO_HORAS_TRABALHADAS
 WHERE C.CADASTRO = :EMPRESA)sql";

// In the order of the tabs handed to montaAbas. pagina() and selecionaAba() are called with these
// values, so a tab moved there has to move here too.
enum class AbaBaixa { Informacoes, Detalhamento, Itens, Financeiro };

// A column the company query does not have gives an empty text. The options read through here are
// compared with "2", so a missing column counts as an option switched off.
QString empresaBaixa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// True while the current row holds values not yet posted, whether the row is new or an existing
// one being changed.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// The order's own record: its three datasets, the order's row lock and the one save.
class RegistroBaixaOficina : public forms::RegistroProprioMovimento {
public:
    explicit RegistroBaixaOficina(db::Connection& banco)
        : forms::RegistroProprioMovimento(banco, "MOV_ORDEM_SERVICO", {"EMPRESA", "NUMERO"}),
          banco_(banco),
          pOrdem_(banco, "MOV_ORDEM_SERVICO"),
          pItens_(banco, "MOV_IT_ORDEM_SERVICO"),
          pFuncionarios_(banco, "MOV_IT_ORDEM_SERVICO_FUNCIO"),
          trava_(banco) {
        pOrdem_.setSql(kSelectOrdemBaixa);
        // Updates find their row by the key columns alone, not by the old values of the others. A
        // change made meanwhile by another station would not stop the update, which is why the
        // order's row lock has to guard the editing.
        pOrdem_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        pItens_.setSql(kSelectItensBaixa);
        pItens_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        pFuncionarios_.setSql(kSelectFuncionariosBaixa);
        pFuncionarios_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        cdsordem_servico.setProvider(&pOrdem_);
        cdsit_ordem_servico.setProvider(&pItens_);
        cdsit_ordem_servico_funcionario.setProvider(&pFuncionarios_);
        // Brings the whole result at the opening instead of packets. The MAX(SEQ) aggregate the
        // window puts on this dataset must see the complete set of lines.
        cdsit_ordem_servico_funcionario.setPacketRecords(-1);
        usa(cdsordem_servico, {&cdsit_ordem_servico, &cdsit_ordem_servico_funcionario}, modo_);
    }

    db::ClientDataSet cdsordem_servico;
    db::ClientDataSet cdsit_ordem_servico;
    db::ClientDataSet cdsit_ordem_servico_funcionario;

    // 0 until abreChave has received a key. Callers take a number below 1 as "no order".
    int numeroOrdem() const { return numero_; }

    // Header and items read again (their pending changes gone); the employee lines keep theirs.
    void releOrdem() {
        // Uses the number already held, so it re-reads the same order. aoAbrir then runs the
        // window's aposAbrirOrdem, because what the window derives from the data may have changed
        // with it.
        abreDataSet(cdsordem_servico, pOrdem_, numero_);
        abreDataSet(cdsit_ordem_servico, pItens_, numero_);
        if (aoAbrir) {
            aoAbrir();
        }
    }
    // For when the header row was changed in the database by something else, as the print does,
    // while lines typed on the items must survive.
    void releCabecalho() {
        abreDataSet(cdsordem_servico, pOrdem_, numero_);
        if (aoAbrir) {
            aoAbrir();
        }
    }

    // Does nothing when no order is open. When the lock is refused, the header's pending changes
    // are dropped before the error goes on, so that nothing based on an order held elsewhere
    // remains to be saved. The items' pending changes are not touched here; the window's method of
    // the same purpose refreshes the screen.
    void bloqueia() override {
        if (numero_ < 1 || cdsordem_servico.isEmpty()) {
            return;
        }
        try {
            bloqueia_ordem_servico(trava_, numero_);
        } catch (...) {
            forms::descarta_pendentes(cdsordem_servico);
            throw;
        }
    }
    void libera() override { trava_.libera(); }
    bool bloqueado() const override { return trava_.travado(); }

protected:
    // The key is {EMPRESA, NUMERO}, but just the number is taken from it: abreDataSet binds the
    // company from empresa_atual. A key with fewer than two parts gives number 0, which aoMostrar
    // refuses. The number must be set first, since releOrdem, bloqueia and the window go by it
    // later.
    void abreChave(const std::vector<db::Value>& chave) override {
        numero_ = chave.size() > 1 ? chave[1].asInteger() : 0;
        abreDataSet(cdsordem_servico, pOrdem_, numero_);
        abreDataSet(cdsit_ordem_servico, pItens_, numero_);
        abreDataSet(cdsit_ordem_servico_funcionario, pFuncionarios_, numero_);
    }
    // No new orders here: nothing is ever numbered.
    int proximoNumero() override { return 0; }
    // Writes the header together with both details in one call. The hashes are worked out before
    // that call, while the item changes are still pending in the dataset.
    bool aplica() override {
        GravacaoOrdemServico opcoes;
        opcoes.itens = {&cdsit_ordem_servico, &cdsit_ordem_servico_funcionario};
        opcoes.hash_itens = hash_itens_alterados(cdsit_ordem_servico);
        return grava_ordem_servico(banco_, cdsordem_servico, opcoes);
    }

private:
    // The fields are made anew by each opening: the text and change handlers the window and
    // the item and employee rules set on them go over to the new ones.
    static void abreDataSet(db::ClientDataSet& ds, db::Provider& p, int numero) {
        forms::descarta_pendentes(ds);
        struct Ganchos {
            std::function<void(db::Field&, const QString&)> texto;
            std::function<void(db::Field&)> mudanca;
        };
        // Collected by field name before close(), because the field objects do not outlive it. A
        // name the new opening lacks is passed over, and a field without handlers is not recorded.
        std::map<std::string, Ganchos> ganchos;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            db::Field& f = ds.field(i);
            if (f.onSetText || f.onChange) {
                ganchos[f.fieldName()] = {f.onSetText, f.onChange};
            }
        }
        ds.close();
        // Bound on the provider after the close and before the open, so that the select runs for
        // this order.
        p.param("EMPRESA") = empresa_atual;
        p.param("NUMERO") = numero;
        ds.open();
        for (const auto& [nome, g] : ganchos) {
            if (db::Field* f = ds.findField(nome)) {
                f->onSetText = g.texto;
                f->onChange = g.mudanca;
            }
        }
    }

    db::Connection& banco_;
    db::Provider pOrdem_, pItens_, pFuncionarios_;
    forms::TravaRegistro trava_;
    int modo_ = 0;
    int numero_ = 0;
};

// Built before the family's window: the grid is declared from the item rules, which reach the
// window through the stand-in until it exists.
struct BaseBaixaOficina {
    // Members are initialised in the order they are declared, not in the order written here: itens
    // needs ponte to exist, and reg_ needs registroNovo. Reordering the declarations below would
    // break this.
    BaseBaixaOficina()
        : ponte(TipoBaixa::Oficina),
          itens(std::make_unique<ItensOrdemServico>(ponte)),
          registroNovo(std::make_unique<RegistroBaixaOficina>(dm->Firebird)),
          reg_(*registroNovo) {}
    PonteBaixaOrdemServico ponte;
    std::unique_ptr<ItensOrdemServico> itens;
    std::unique_ptr<RegistroBaixaOficina> registroNovo;
    // Stays valid after registroNovo is moved into the family's window: moving the unique_ptr
    // hands over the pointer, the object stays where it is. After that move registroNovo is null,
    // so the window's code must go through reg_.
    RegistroBaixaOficina& reg_;
};

// Describes the window to the family before it exists, which is why the item rules come in as an
// argument: the grid's columns are theirs.
forms::DeclaracaoJanelaMovimento declaracaoBaixa(const ItensOrdemServico& itens) {
    forms::DeclaracaoJanelaMovimento d;
    // Rights and audit rows are the workshop order's.
    d.registro.tela = kTelaOrdemServico;
    d.registro.tabela = "MOV_ORDEM_SERVICO";
    d.registro.chave = {"EMPRESA", "NUMERO"};
    d.registro.detalhes = {"MOV_IT_ORDEM_SERVICO", "MOV_IT_ORDEM_SERVICO_FUNCIO"};
    d.titulo = QStringLiteral("Baixa da Ordem de Serviço");
    d.item = QStringLiteral("Ordem de Serviço");
    const QString pergunta = QStringLiteral(
        "O Sistema Detectou que os Dados da Ordem de Serviço foram Alterados.\r\rDesejas Realmente "
        "Sair da Tela e Desfazer as Alterações ?");
    // The same question serves both cases, since leaving means the same loss whether the family
    // sees the record as new or as changed.
    d.pergunta_inclusao = pergunta;
    d.pergunta_alteracao = pergunta;
    // The window works on the one order it was handed, so there is no moving to other records.
    d.navegacao = false;
    forms::DeclaracaoGradeMovimento g = itens.grade();
    // Position of the items in the list given to usa() by RegistroBaixaOficina.
    g.detalhe = 0;
    d.grades.push_back(std::move(g));
    return d;
}

class Tfrmmov_ordem_servico_oficina_mecanica_baixa : private BaseBaixaOficina,
                                                     public forms::JanelaMovimento,
                                                     public BaixaOrdemServico {
public:
    explicit Tfrmmov_ordem_servico_oficina_mecanica_baixa(QWidget* pai);
    ~Tfrmmov_ordem_servico_oficina_mecanica_baixa() override;

    TipoBaixa tipo() const override { return TipoBaixa::Oficina; }
    QWidget* janela() override { return this; }
    db::Connection& banco() override { return dm->Firebird; }
    QString tela_privilegio() const override { return kTelaOrdemServico; }
    db::ClientDataSet& cdsordem_servico() override { return reg_.cdsordem_servico; }
    db::ClientDataSet& cdsit_ordem_servico() override { return reg_.cdsit_ordem_servico; }
    db::ClientDataSet* cdsit_ordem_servico_funcionario() override {
        return &reg_.cdsit_ordem_servico_funcionario;
    }
    bool permite_alterar_itens() const override { return permiteAlterarItens_; }
    bool possui_itens_gravados() const override { return possuiItensGravados_; }
    // The state of "Gravar" is the one record of whether the order may be edited. The item,
    // insurer, print and save code asks here, so enabling or disabling that button elsewhere
    // changes what they allow.
    bool edicao_habilitada() const override { return btngravar_->isEnabled(); }
    void recarrega() override;
    void bloqueia_ordem_servico() override;
    void libera_bloqueio_registro() override { reg_.libera(); }
    void habilita_edicao_ordem_servico() override;
    void desabilita_edicao_ordem_servico() override;
    void mostra_financeiro() override;
    void mostra_itens() override;
    void foca_campo(const QString& nome) override { focaCampo(nome); }
    void fecha() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    QWidget* primeiroCampo() const override { return campo(QStringLiteral("edtvalor_frete")); }

private:
    void montaTela();
    void montaBotoes();
    void aoMostrar();
    void aposAbrirOrdem();
    void mostraSeguradora();
    void seguradora(const db::Value& codigo, bool digitado);
    void limpaSeguradora();
    void editaCabecalho();
    QString status();

    void btngravarBaixaClick();
    void btnlimparBaixaClick();
    void btnimprimirClick();
    void incluiMaoObra();
    bool gravaOrdem();
    void fatura();
    // A handler of the invoicing or the cancellation as its button runs it.
    void aciona(void (*acao)(BaixaOrdemServico&));

    QPushButton* btngravar_ = nullptr;
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnnota_ = nullptr;
    QPushButton* btncupom_ = nullptr;
    QPushButton* btncancelar_ = nullptr;
    QCheckBox* ckpromocao_ = nullptr;
    QPlainTextEdit* meobservacao_ = nullptr;
    // True when the order had no item lines at its last opening or re-reading; set in
    // aposAbrirOrdem and recarrega.
    bool permiteAlterarItens_ = false;
    // Whether the database held item lines when the window was first shown. Counted once in
    // aoMostrar, so lines typed or saved later do not change it.
    bool possuiItensGravados_ = false;
    bool mostrou_ = false;
};

// One base initialiser both reads *itens and moves registroNovo away, which works because
// BaseBaixaOficina is complete by then. The body then hooks up the datasets before building the
// screen, and ties the grid last, when both its table and the item rules are ready.
Tfrmmov_ordem_servico_oficina_mecanica_baixa::Tfrmmov_ordem_servico_oficina_mecanica_baixa(
    QWidget* pai)
    : BaseBaixaOficina(),
      forms::JanelaMovimento(declaracaoBaixa(*itens), std::move(registroNovo), pai) {
    // From here the item rules reach the real window. It has to come before they are tied to the
    // dataset and the grid below.
    ponte.alvo = this;
    frmmov_ordem_servico_oficina_mecanica_baixa = this;
    btngravar_ = static_cast<QPushButton*>(campo(QStringLiteral("btngravar")));
    btnlimpar_ = static_cast<QPushButton*>(campo(QStringLiteral("btnlimpar")));
    btnsair_ = static_cast<QPushButton*>(campo(QStringLiteral("btnsair")));

    db::ClientDataSet& cab = reg_.cdsordem_servico;
    db::ClientDataSet& it = reg_.cdsit_ordem_servico;
    db::ClientDataSet& fu = reg_.cdsit_ordem_servico_funcionario;
    // MAX(SEQ) is there for numbering a new line. The two sums are read by name in
    // btnimprimirClick to put the totals back on the header, so the names must match.
    it.addAggregate("SEQUENCIA", "MAX(SEQ)");
    it.addAggregate("TOTAL_GERAL_PRODUTO", "SUM(TOTAL_PRODUTO)");
    it.addAggregate("TOTAL_GERAL_SERVICO", "SUM(TOTAL_SERVICO)");
    fu.addAggregate("SEQUENCIA", "MAX(SEQ)");
    // Every post of the header recomputes the order total.
    cab.beforePost = [](db::ClientDataSet& ds) { calcula_total_ordem_servico(ds); };
    liga_valores_ordem_servico(cab);
    // Changing the type of order shows or hides the insurer at once. The handler is set a single
    // time: abreDataSet carries it over to the fields of later openings.
    cab.fieldByName("TIPO_ORDEM_SERVICO_MECANICA").onChange = [this](db::Field&) {
        mostraSeguradora();
    };
    reg_.aoAbrir = [this] { aposAbrirOrdem(); };
    itens->liga(it);
    liga_funcionarios_ordem_servico(*this, fu);

    montaTela();
    montaBotoes();
    itens->ligaGrade(tabela(0), grade(0));

    defineTecla(Qt::Key_F2,
                [this] { trata_tecla_cadastro(Qt::Key_F2, 1, this, reg_.cdsordem_servico); });
    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, reg_.cdsordem_servico); },
        Qt::ControlModifier);
    // The focus goes to "Gravar" before the save runs, so the save sees hasFocus() as true and
    // treats F10 as a press of the button, with the labour line and the invoicing included.
    defineTecla(Qt::Key_F10, [this] {
        if (btngravar_->isEnabled()) {
            btngravar_->setFocus();
            btngravarBaixaClick();
        }
    });
}

Tfrmmov_ordem_servico_oficina_mecanica_baixa::~Tfrmmov_ordem_servico_oficina_mecanica_baixa() {
    if (frmmov_ordem_servico_oficina_mecanica_baixa == this) {
        frmmov_ordem_servico_oficina_mecanica_baixa = nullptr;
    }
    ponte.alvo = nullptr;
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::montaTela() {
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo hora{{}, {}, QStringLiteral("##:##")};
    const ui::FormatoCampo dinheiro{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    const ui::FormatoCampo franquia{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};

    QTabWidget* abas = montaAbas(
        QStringLiteral("pgordem_servico"),
        {{QStringLiteral("tsinformacoes"), QStringLiteral(" Informações da Ordem de Serviço")},
         {QStringLiteral("tsdetalhamento"), QStringLiteral(" Detalhamento do Problema ")},
         {QStringLiteral("tsprodutos_servicos"), QStringLiteral(" Produtos / Serviços ")},
         {QStringLiteral("tsfinanceiro"), QStringLiteral(" Financeiro ")}});
    const auto pag = [this](AbaBaixa a) { return static_cast<QVBoxLayout*>(pagina(a)->layout()); };
    // Makes the named fields display-only: the bound link becomes read-only and the widget leaves
    // the focus order, so that Enter and Tab run through the editable fields. A name with no link
    // or no widget is passed over silently.
    const auto exibe = [this](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes) {
            if (auto* l = ligacao(QString::fromLatin1(n))) {
                l->defineSomenteLeitura(true);
            }
            if (QWidget* w = campo(QString::fromLatin1(n))) {
                w->setFocusPolicy(Qt::NoFocus);
            }
        }
    };

    QVBoxLayout* info = pag(AbaBaixa::Informacoes);
    adicionaLinha(info,
                  {{ui::edit("edtnumero_ordem_servico_original", QStringLiteral("Número O.S."),
                             "NUMERO_ORDEM_SERVICO_ORIGINAL", 90),
                    ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70),
                    ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"),
                             "NOME_CLIENTE", 360)}});
    adicionaLinha(
        info,
        {{ui::edit("edtcidade_cliente", QStringLiteral("Cidade"), "CIDADE_CLIENTE", 260),
          ui::edit("edtfone_01_cliente", QStringLiteral("Fone 01"), "FONE_01_CLIENTE", 110),
          ui::edit("edtcelular_cliente", QStringLiteral("Celular"), "CELULAR_CLIENTE", 110)}});
    adicionaLinha(
        info,
        {{ui::edit("edtplaca_veiculo", QStringLiteral("Placa"), "PLACA_VEICULO", 80),
          ui::edit("edtdescricao_veiculo", QStringLiteral("Descrição do Veículo"),
                   "DESCRICAO_VEICULO", 260),
          ui::edit("edtano_fabricacao_veiculo", QStringLiteral("Ano Fab."),
                   "ANO_FABRICACAO_VEICULO", 60),
          ui::edit("edtano_modelo_veiculo", QStringLiteral("Ano Mod."), "ANO_MODELO_VEICULO", 60),
          ui::edit("edtcor_veiculo", QStringLiteral("Cor"), "COR_VEICULO", 120),
          ui::edit("edtprisma", QStringLiteral("Prisma"), "PRISMA", 60),
          ui::edit("edtkm_atual_veiculo", QStringLiteral("KM Atual"), "KM_ATUAL_VEICULO", 80)}});
    adicionaLinha(info, {{ui::edit("edtdescricao", QStringLiteral("Descrição da Ordem de Serviço"),
                                   "DESCRICAO", 500)}});
    adicionaLinha(
        info,
        {{ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data),
          ui::edit("edtprevisao_entrega", QStringLiteral("Previsão Entrega"), "PREVISAO_ENTREGA",
                   90)
              .comFormato(data),
          ui::edit("edthora_entrega", QStringLiteral("Hora"), "HORA_ENTREGA", 60).comFormato(hora),
          ui::combo("cbprioridade", QStringLiteral("Prioridade"), "PRIORIDADE", 100,
                    {QStringLiteral("Normal"), QStringLiteral("Urgente")})}});
    info->addStretch();
    // The first tab shows what was recorded when the order was opened; none of it is changed at
    // the closing.
    exibe({"edtnumero_ordem_servico_original", "edtcliente", "edtnome_cliente", "edtcidade_cliente",
           "edtfone_01_cliente", "edtcelular_cliente", "edtplaca_veiculo", "edtdescricao_veiculo",
           "edtano_fabricacao_veiculo", "edtano_modelo_veiculo", "edtcor_veiculo", "edtprisma",
           "edtkm_atual_veiculo", "edtdescricao", "edtemissao", "edtprevisao_entrega",
           "edthora_entrega", "cbprioridade"});

    adicionaLinha(pag(AbaBaixa::Detalhamento),
                  {{ui::memo("medetalhamento_problema", QStringLiteral("Detalhamento do Problema"),
                             "DETALHAMENTO_PROBLEMA", 700, 200)}});
    exibe({"medetalhamento_problema"});

    pag(AbaBaixa::Itens)->addWidget(tabela(0));

    QVBoxLayout* fin = pag(AbaBaixa::Financeiro);
    adicionaLinha(fin,
                  {{ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 600, 90)
                        .maiusculas()}});
    adicionaLinha(
        fin,
        {{ui::edit("edtdata_fechamento", QStringLiteral("Data Fechamento"), "DATA_FECHAMENTO", 90)
              .comFormato(data),
          ui::combo(
              "cbtipo_ordem_servico_mecanica", QStringLiteral("Tipo da Ordem de Serviço"),
              "TIPO_ORDEM_SERVICO_MECANICA", 160,
              {QStringLiteral("Normal"), QStringLiteral("Garantia"), QStringLiteral("A Faturar"),
               QStringLiteral("Seguradora Total"), QStringLiteral("Seguradora Franquia")})}});
    adicionaLinha(
        fin, {{ui::edit("edtseguradora", QStringLiteral("Seguradora"), "SEGURADORA", 70),
               ui::edit("edtnome_seguradora", QStringLiteral("Nome da Seguradora"),
                        "NOME_SEGURADORA", 300),
               ui::edit("edtvalor_franquia", QStringLiteral("Valor Franquia"), "VALOR_FRANQUIA", 90)
                   .comFormato(franquia)},
              {QStringLiteral("edtseguradora")}});
    adicionaLinha(
        fin, {{ui::edit("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE", 90)
                   .comFormato(dinheiro),
               ui::edit("edtvalor_despesa", QStringLiteral("Valor Despesa"), "VALOR_DESPESA", 90)
                   .comFormato(dinheiro),
               ui::edit("edtvalor_desconto", QStringLiteral("Valor Desconto"), "VALOR_DESCONTO", 90)
                   .comFormato(dinheiro)}});
    fin->addStretch();
    exibe({"edtnome_seguradora"});
    for (const char* n : {"edtvalor_frete", "edtvalor_despesa", "edtvalor_desconto"}) {
        filtra_teclas_valor(static_cast<QLineEdit*>(campo(QString::fromLatin1(n))));
    }
    meobservacao_ = static_cast<QPlainTextEdit*>(campo(QStringLiteral("meobservacao")));
    // These three fields go through eventFilter: both memos for their Enter handling, the notes
    // also for the caret position, the closing date for what happens as it gains the focus.
    meobservacao_->installEventFilter(this);
    campo(QStringLiteral("edtdata_fechamento"))->installEventFilter(this);
    campo(QStringLiteral("medetalhamento_problema"))->installEventFilter(this);

    auto* rodape = new QVBoxLayout;
    adicionaLinha(
        rodape,
        {{ui::check("ckutilizar_preco_promocao", QStringLiteral("Utilizar Preço de Promoção"),
                    "UTILIZAR_PRECO_PROMOCAO"),
          ui::edit("edttotal_horas", QStringLiteral("Total Horas"), "TOTAL_HORAS", 60)
              .comFormato(hora),
          ui::edit("edttotal_produto", QStringLiteral("Produtos"), "TOTAL_PRODUTO", 100)
              .comFormato(dinheiro)
              .negrito(),
          ui::edit("edttotal_servico", QStringLiteral("Serviços"), "TOTAL_SERVICO", 100)
              .comFormato(dinheiro)
              .negrito(),
          ui::edit("edttotal_ordem_servico", QStringLiteral("Total"), "TOTAL_ORDEM_SERVICO", 110)
              .comFormato(dinheiro)
              .negrito()}});
    exibe({"edttotal_produto", "edttotal_servico", "edttotal_ordem_servico"});
    // Also the sign that the screen is built: mostraSeguradora returns early while this is null.
    // It must therefore be set after the insurer's fields have been created.
    ckpromocao_ = static_cast<QCheckBox*>(campo(QStringLiteral("ckutilizar_preco_promocao")));

    layoutJanela()->insertWidget(2, abas, 1);
    layoutJanela()->insertLayout(3, rodape);

    forms::Catalogo cat;
    cat.tela_consulta = QStringLiteral("frmcons_pessoa");
    cat.tela_cadastro = QStringLiteral("frmcad_pessoa");
    cat.pelo_campo = true;
    cat.branco_nulo = true;
    cat.semente = [this] {
        return reg_.cdsordem_servico.fieldByName("NOME_SEGURADORA").asString();
    };
    // The search is limited to clients, while the registration screen opens with the filter set to
    // 0. seguradora() relies on the first when it checks the client type of typed codes alone.
    cat.antes_consulta = [] { forms::define_filtro_pessoa(forms::Clientes); };
    cat.antes_cadastro = [] { forms::define_filtro_pessoa(0); };
    cat.aplica = [this](const db::Value& codigo, bool digitado) { seguradora(codigo, digitado); };
    new forms::CampoCodigo(this, static_cast<QLineEdit*>(campo(QStringLiteral("edtseguradora"))),
                           findChild<QToolButton*>(QStringLiteral("sbseguradora")),
                           reg_.cdsordem_servico, "SEGURADORA", "", std::move(cat),
                           [this] { return edicao_habilitada(); });
    if (auto* sb = findChild<QToolButton*>(QStringLiteral("sbseguradora"))) {
        sb->setToolTip(QStringLiteral("Consulta"));
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::montaBotoes() {
    // "Gravar" and "Limpar" are this window's own; "Sair" stays the family's.
    disconnect(btngravar_, nullptr, this, nullptr);
    // Cuts the connections from this button to the window. Left in place, one click would run the
    // family's action as well as the one connected below.
    disconnect(btnlimpar_, nullptr, this, nullptr);
    connect(btngravar_, &QPushButton::clicked, this,
            [this] { executa([this] { btngravarBaixaClick(); }); });
    connect(btnlimpar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnlimparBaixaClick(); }); });
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    btncupom_ = botao("btncupom_fiscal", QStringLiteral("Cupom"));
    btnnota_ = botao("btnnota_fiscal", QStringLiteral("Nota"));
    btncancelar_ = botao("btncancelar", QStringLiteral("Cancelar"));
    QHBoxLayout* botoes = layoutBotoes();
    // Taken once and used for the four insertions, each pushing the earlier ones to the right.
    // With "Limpar" at 3, "Cancelar" goes in at 3, then "Nota", "Cupom" and "Imprimir" at 3 too,
    // leaving Imprimir 3, Cupom 4, Nota 5, Cancelar 6, Limpar 7. That is why they are inserted in
    // reverse.
    const int antesLimpar = botoes->indexOf(btnlimpar_);
    botoes->insertWidget(antesLimpar, btncancelar_);
    botoes->insertWidget(antesLimpar, btnnota_);
    botoes->insertWidget(antesLimpar, btncupom_);
    botoes->insertWidget(antesLimpar, btnimprimir_);
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnnota_, &QPushButton::clicked, this, [this] { aciona(&btnnota_fiscalClick); });
    connect(btncupom_, &QPushButton::clicked, this, [this] { aciona(&btncupom_fiscalClick); });
    connect(btncancelar_, &QPushButton::clicked, this, [this] { aciona(&btncancelarClick); });
}

// Takes a plain function over the BaixaOrdemServico interface, so the handlers know nothing of
// this class. Used by the buttons and by fatura(), which thus run the same action the same way.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::aciona(void (*acao)(BaixaOrdemServico&)) {
    executa([this, acao] { acao(*this); });
    // The windows the handler opened had their own captions.
    titulo_tela_atual = windowTitle();
}

// Called through aoAbrir after a re-reading of the order or of its header, and so must work
// without the user having done anything.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::aposAbrirOrdem() {
    permiteAlterarItens_ = reg_.cdsit_ordem_servico.isEmpty();
    mostraSeguradora();
}

// "Seguradora Total" shows the insurer's code, name and search button; "Seguradora Franquia" shows
// these and the franchise value; other types, or a closed dataset, show none. Visibility alone
// changes: values already on the order stay in their columns when the fields disappear.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::mostraSeguradora() {
    if (!ckpromocao_) {
        return;  // still being built
    }
    const QString tipo =
        reg_.cdsordem_servico.active()
            ? reg_.cdsordem_servico.fieldByName("TIPO_ORDEM_SERVICO_MECANICA").asString()
            : QString();
    const bool total = tipo == QLatin1String("Seguradora Total");
    const bool franquia = tipo == QLatin1String("Seguradora Franquia");
    for (const char* n : {"edtseguradora", "edtnome_seguradora"}) {
        campo(QString::fromLatin1(n))->setVisible(total || franquia);
        if (QLabel* r = rotulo(QString::fromLatin1(n))) {
            r->setVisible(total || franquia);
        }
    }
    campo(QStringLiteral("sbseguradora"))->setVisible(total || franquia);
    campo(QStringLiteral("edtvalor_franquia"))->setVisible(franquia);
    if (QLabel* r = rotulo(QStringLiteral("edtvalor_franquia"))) {
        r->setVisible(franquia);
    }
}

// Empty when the dataset is closed or has no row, so callers can compare it with the status
// constants without testing for an order first.
QString Tfrmmov_ordem_servico_oficina_mecanica_baixa::status() {
    db::ClientDataSet& c = reg_.cdsordem_servico;
    return c.active() && !c.isEmpty() ? c.fieldByName("STATUS").asString() : QString();
}

// Starts an edit only from Browse: a header already being edited keeps what was typed, and an
// empty dataset is left alone. Callers can thus use it before writing a field without knowing the
// state.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::editaCabecalho() {
    db::ClientDataSet& c = reg_.cdsordem_servico;
    if (c.state() == db::ClientDataSet::State::Browse && !c.isEmpty()) {
        c.edit();
    }
}

// The three columns describe one insurer and are cleared together. The header is left in edit;
// btngravarBaixaClick posts it.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::limpaSeguradora() {
    editaCabecalho();
    db::ClientDataSet& c = reg_.cdsordem_servico;
    for (const char* n : {"SEGURADORA", "NOME_SEGURADORA", "ESTADO_SEGURADORA"}) {
        c.fieldByName(n).clear();
    }
}

// Takes the insurer's code, typed or picked. A null or unknown code clears the insurer; a typed
// code of a person who is not a client is refused with a message and clears it too. A client whose
// financial situation is not released leaves the order's insurer as it was. The three columns are
// written after these checks have passed.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::seguradora(const db::Value& codigo,
                                                              bool digitado) {
    forms::LinhaCodigo l;
    if (!codigo.isNull()) {
        l = forms::le_linha_codigo(kSeguradoraBaixa, {{"CADASTRO", codigo}});
    }
    // Before the first change to the header, clearing included. If another station holds the order
    // this throws, and nothing below runs.
    bloqueia_ordem_servico();
    if (l.empty()) {
        limpaSeguradora();
        return;
    }
    // Checked for typed codes alone, since the search window was already limited to clients.
    if (digitado && forms::coluna_linha(l, "TIPO_CLIENTE") != QLatin1String("2")) {
        mostra_mensagem(forms::coluna_linha(l, "NOME") +
                        QStringLiteral(" não está configurado como Cliente. Verifique..."));
        limpaSeguradora();
        return;
    }
    const int pessoa = l[QStringLiteral("CADASTRO")].asInteger();
    const bool liberada = situacao_financeira_liberada(pessoa, this);
    // Done before the answer is looked at, so that the window is restored in both cases, also when
    // the Abort below is thrown.
    restaura_tela(dm->Firebird, *this);
    if (!liberada) {
        // The code typed is not taken: the field shows what the order holds.
        ui::FonteDados::avisaMudanca(reg_.cdsordem_servico);
        throw Abort();
    }
    editaCabecalho();
    db::ClientDataSet& c = reg_.cdsordem_servico;
    c.fieldByName("SEGURADORA").setValue(db::Value(pessoa));
    c.fieldByName("NOME_SEGURADORA").setAsString(forms::coluna_linha(l, "NOME"));
    c.fieldByName("ESTADO_SEGURADORA").setAsString(forms::coluna_linha(l, "ESTADO"));
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    // Qt sends a show event each time the window is shown, while the opening checks must run once:
    // a second run would discard what was typed, through btnlimparBaixaClick.
    if (!mostrou_) {
        mostrou_ = true;
        executa([this] { aoMostrar(); });
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::aoMostrar() {
    titulo_tela_atual = windowTitle();
    db::ClientDataSet& cab = reg_.cdsordem_servico;
    if (tela_sistema_atual == 0) {
        return;  // refused by the rights check: the window is closing
    }
    // Only an order handed over is ever shown here.
    if (reg_.numeroOrdem() < 1 || cab.isEmpty() || editando(cab)) {
        // Dropped before reject(), so that closing finds nothing unsaved to ask about. A header in
        // edit or insert at this point also counts as no existing order.
        forms::descarta_pendentes(cab);
        mostra_mensagem(
            QStringLiteral("Ordem de Serviço não Informado ou Inexistente. Verifique..."));
        reject();
        return;
    }
    {
        db::Statement st(dm->Firebird,
                         "SELECT COUNT(SEQ) QUANTIDADE FROM MOV_IT_ORDEM_SERVICO "
                         "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = reg_.numeroOrdem();
        st.execute();
        // Asked of the table itself, so lines pending in the dataset do not count. A query that
        // returns no row gives false.
        possuiItensGravados_ = st.next() && st.field(0).asInteger() > 0;
    }
    // Company options hold "2" for yes. The enabled state of the note and coupon buttons set here
    // also decides later which of the two fatura() issues.
    ckpromocao_->setVisible(empresaBaixa("PERMITE_VENDER_PRECO_PROMOCAO") == QLatin1String("2"));
    btnnota_->setEnabled(empresaBaixa("USA_NF_ORDEM_SERVICO") == QLatin1String("2"));
    btncupom_->setEnabled(usa_impressora_fiscal == QLatin1String("Sim"));
    const QString s = status();
    // These two states end the order, so it is shown without editing and without being locked. A
    // closed but not yet invoiced order passes and can still be changed.
    if (s == kFaturada || s == kCancelada) {
        desabilita_edicao_ordem_servico();
        mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + s +
                        QStringLiteral(". Impossível Alterar ou Excluir o Registro"));
        mostra_financeiro();
        return;
    }
    if (!permite_gravar_tela) {
        desabilita_edicao_ordem_servico();
        mostra_financeiro();
        return;
    }
    try {
        // Editing is enabled after the lock is held, not before. On refusal the window's
        // bloqueia_ordem_servico has already disabled the fields, so the handler below has just
        // the message and the tab left to do.
        bloqueia_ordem_servico();
    } catch (const db::Error& erro) {
        // Another station holds the order: it is only shown.
        trata_erro_banco(erro, &dm->Firebird, QStringLiteral("MOV_ORDEM_SERVICO"));
        mostra_financeiro();
        return;
    }
    habilita_edicao_ordem_servico();
    // Must follow the enabling above: it opens a new item line only when editing is allowed, and
    // so leaves the user on the items, ready to type.
    btnlimparBaixaClick();
}

// Wraps the record's lock for the screen. On refusal the record has dropped the header's changes,
// so the fields are refreshed, editing is switched off, and the error is thrown again to stop the
// caller, for example halfway through a save.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::bloqueia_ordem_servico() {
    try {
        reg_.bloqueia();
    } catch (...) {
        ui::FonteDados::avisaMudanca(reg_.cdsordem_servico);
        desabilita_edicao_ordem_servico();
        throw;
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::habilita_edicao_ordem_servico() {
    // A user who may not save the order only looks at it.
    if (!permite_gravar_tela) {
        desabilita_edicao_ordem_servico();
        return;
    }
    libera_edicao_campos();
    // Kept off in both editing states: here editing follows from the lock and the rights, not from
    // a press of this button. Set after the family's call so that this value is the one that
    // remains.
    campo(QStringLiteral("btnalterar"))->setEnabled(false);
    btngravar_->setEnabled(true);
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::desabilita_edicao_ordem_servico() {
    bloqueia_edicao_campos();
    campo(QStringLiteral("btnalterar"))->setEnabled(false);
    btngravar_->setEnabled(false);
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::mostra_financeiro() {
    // The tab comes first, since a field on a hidden page cannot take the focus.
    selecionaAba(AbaBaixa::Financeiro);
    campo(QStringLiteral("edtvalor_frete"))->setFocus();
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::mostra_itens() {
    selecionaAba(AbaBaixa::Itens);
    tabela(0)->setFocus();
}

// The lock state is read before the re-reading and restored afterwards, so an order that was
// merely being looked at does not become locked. When another station has it by then, the error
// goes to the caller and the window stays in view mode.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::recarrega() {
    const bool travado = reg_.bloqueado();
    reg_.releOrdem();
    permiteAlterarItens_ = reg_.cdsit_ordem_servico.isEmpty();
    if (travado) {
        bloqueia_ordem_servico();
    }
}

// Discards the pending changes of all three datasets before reject(), which leaves the family's
// question about unsaved changes with nothing to ask about.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::fecha() {
    // Whatever was pending belonged to an order that is gone now.
    reg_.libera();
    forms::descarta_pendentes(reg_.cdsit_ordem_servico);
    forms::descarta_pendentes(reg_.cdsit_ordem_servico_funcionario);
    forms::descarta_pendentes(reg_.cdsordem_servico);
    reject();
}

// Drops the unsaved changes of items and header and shows the stored header again. Employee lines
// are not touched. The line appended at the end is empty, and the save cancels it if no product
// was entered.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::btnlimparBaixaClick() {
    forms::descarta_pendentes(reg_.cdsit_ordem_servico);
    forms::descarta_pendentes(reg_.cdsordem_servico);
    ui::FonteDados::avisaMudanca(reg_.cdsordem_servico);
    mostra_itens();
    if (edicao_habilitada()) {
        reg_.cdsit_ordem_servico.append();
    }
}

void Tfrmmov_ordem_servico_oficina_mecanica_baixa::btngravarBaixaClick() {
    if (!edicao_habilitada()) {
        return;
    }
    // Read at the start, because the messages and questions below can move the focus. It decides
    // two things: whether the labour line is offered and whether a closed order goes on to
    // invoicing.
    const bool peloBotao = btngravar_->hasFocus();
    // Text typed and not yet left goes into the row first.
    if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) {
        if (auto* l = ligacao(f->objectName()); l && f->isModified()) {
            // The mark is cleared before the text is written to the field, so that leaving the
            // edit later does not take the same text as new.
            f->setModified(false);
            l->grava();
        }
    }
    db::ClientDataSet& cab = reg_.cdsordem_servico;
    db::ClientDataSet& it = reg_.cdsit_ordem_servico;
    const QString s = status();
    if (s == kFaturada || s == kCancelada) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + s +
                        QStringLiteral(". Impossível Alterar o Registro"));
        mostra_financeiro();
        return;
    }
    // A line typed and not yet posted (product + Enter) is stored with its checks; an untouched
    // one goes away.
    if (editando(it)) {
        if (it.fieldByName("PRODUTO").asInteger() > 0) {
            it.post();
        } else {
            it.cancel();
        }
    }
    // Asked for an open order alone. "Yes" sets the status to closed; "No" removes the closing
    // date and the order is still saved, as open. The status written here is not stored until
    // gravaOrdem.
    if (s == kAberta) {
        editaCabecalho();
        if (mostra_confirmacao(QStringLiteral("Desejas Fechar a Referida Ordem de Serviço ?"))) {
            cab.fieldByName("STATUS").setAsString(kFechada);
        } else {
            cab.fieldByName("DATA_FECHAMENTO").clear();
        }
    }
    // Reads the status again instead of using s, as the question above may just have closed the
    // order; one that was closed before is checked too. Returning from here leaves the header in
    // edit with the closed status, so the next attempt goes straight to this check without
    // repeating the question.
    if (status() == kFechada) {
        const db::Field& fechamento = cab.fieldByName("DATA_FECHAMENTO");
        if (fechamento.isNull() || !fechamento.asDate().isValid()) {
            mostra_mensagem(
                QStringLiteral("Data do Fechamento não Informado ou Inválido. Verifique..."));
            focaCampo(QStringLiteral("edtdata_fechamento"));
            return;
        }
    }
    // Before the header is posted and the order written, so that a labour line added here is part
    // of the same save. Invalid hours throw from it and stop the save with nothing written.
    if (peloBotao && empresaBaixa("USA_TELA_FUNCION_ORDEM_SERVICO") == QLatin1String("2")) {
        incluiMaoObra();
    }
    if (editando(cab)) {
        // Runs the beforePost set in the constructor, which brings the order total up to date with
        // the charges just typed.
        cab.post();
    }
    // Another station holding the order stops the save here.
    bloqueia_ordem_servico();
    // The lock has served as the check that nobody else holds the order; it is released before
    // gravaOrdem writes that same row.
    reg_.libera();
    if (!gravaOrdem()) {
        // Nothing was written: the order stays on screen, held again, with its changes.
        bloqueia_ordem_servico();
        return;
    }
    if (!peloBotao) {
        accept();
        return;
    }
    // The invoicing starts from a stored order, hence after the save. fatura() reports nothing
    // back, so the window is accepted whether or not a document was issued.
    if (status() == kFechada) {
        fatura();
    }
    accept();
}

bool Tfrmmov_ordem_servico_oficina_mecanica_baixa::gravaOrdem() {
    db::ClientDataSet& cab = reg_.cdsordem_servico;
    db::ClientDataSet& it = reg_.cdsit_ordem_servico;
    // Nothing pending in header or items counts as success, so an order closed earlier and left
    // unchanged can still go on to invoicing.
    if (cab.changeCount() == 0 && it.changeCount() == 0) {
        return true;
    }
    if (!reg_.grava()) {
        return false;
    }
    ui::FonteDados::avisaMudanca(cab);
    ui::FonteDados::avisaMudanca(it);
    // Reached after a successful write alone: when grava() fails, the method has returned and
    // these records are not made for an order that was not stored.
    grava_espelhos_dav_ordem_servico(dm->Firebird, empresa_atual, reg_.numeroOrdem(), it);
    return true;
}

// Runs the coupon and the note in the order the company chose: coupon first with "2", otherwise
// note first. The button is tested when its turn comes, so what the first document did to the
// second button is respected.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::fatura() {
    const auto nota = [this] {
        if (btnnota_->isEnabled()) {
            aciona(&btnnota_fiscalClick);
        }
    };
    const auto cupom = [this] {
        if (btncupom_->isEnabled()) {
            aciona(&btncupom_fiscalClick);
        }
    };
    if (empresaBaixa("FATURAMENTO_OS_IMPRIME_CUPOM") == QLatin1String("2")) {
        cupom();
        nota();
    } else {
        nota();
        cupom();
    }
}

// Adds the hours of the item lines and offers the company's labour product with that total as
// quantity. It leaves without a line when there are no hours, when the company names no product or
// when the user declines. For 01:30 and 02:20 the total is 03:50, that is 3 + 50/60 = 3.8333,
// stored as 3.833.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::incluiMaoObra() {
    db::ClientDataSet& it = reg_.cdsit_ordem_servico;
    // Durations, so that hours past a day are kept.
    static const QRegularExpression kHora(QStringLiteral("^(\\d{1,4}):(\\d{1,2})$"));
    QString total = QStringLiteral("00:00");
    {
        // The loop moves the dataset's current row; the pause keeps the screen from following it
        // line by line. It ends with this block, also when the Abort below leaves it.
        const ui::FonteDados::Pausa pausa(it);
        for (it.first(); !it.eof(); it.next()) {
            QString horas = it.fieldByName("HORAS").asString().trimmed();
            // A time mask left blank can arrive as a colon among spaces. With the spaces gone it
            // is a lone ":", which counts as no hours rather than as an error.
            horas.remove(QLatin1Char(' '));
            if (horas.isEmpty() || horas == QLatin1String(":")) {
                horas = QStringLiteral("00:00");
            }
            const QRegularExpressionMatch m = kHora.match(horas);
            // The pattern limits the digits, not the minutes, so these are tested apart: "27:15"
            // is accepted as a duration beyond a day, "1:75" fits the pattern but is refused.
            if (!m.hasMatch() || m.captured(2).toInt() > 59) {
                // The grid stays on the item named.
                mostra_mensagem(QStringLiteral("Horas Inválidas no Item ") +
                                it.fieldByName("SEQ").asString() + QStringLiteral(" - ") +
                                it.fieldByName("DESCRICAO_PRODUTO").asString().trimmed() +
                                QStringLiteral(". Verifique..."));
                mostra_itens();
                throw Abort();
            }
            total = soma_horas(total, horas);
        }
        it.first();
    }
    const QStringList partes = total.split(QLatin1Char(':'));
    const double horas = partes.value(0).toInt() + partes.value(1).toInt() / 60.0;
    if (horas <= 0) {
        return;
    }
    const forms::LinhaCodigo mao =
        forms::le_linha_codigo(kMaoObraBaixa, {{"EMPRESA", db::Value(empresa_atual)}});
    // The row map may be empty when the company is not found, so the key is looked for before at()
    // is used. Past the test below the row is known to exist, and PRECO_VENDA can be read
    // directly.
    const db::Value produto = mao.count(QStringLiteral("PRODUTO_HORAS_TRABALHADAS"))
                                  ? mao.at(QStringLiteral("PRODUTO_HORAS_TRABALHADAS"))
                                  : db::Value();
    if (produto.isNull() || produto.asInteger() <= 0) {
        return;  // the company names no labour product
    }
    if (it.locate("PRODUTO", {produto})) {
        // Already there: posted again with the save, as it is.
        it.edit();
        it.post();
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Deseja Inserir Automaticamente o Produto Referente a Mão de Obra?"))) {
        return;
    }
    it.append();
    it.fieldByName("PRODUTO").setValue(produto);
    it.fieldByName("DESCRICAO_PRODUTO").setAsString(forms::coluna_linha(mao, "DESCRICAO"));
    it.fieldByName("UNIDADE_PRODUTO").setAsString(forms::coluna_linha(mao, "UNIDADE"));
    it.fieldByName("QUANTIDADE").setValue(db::Value(arredonda_valor(horas, 3)));
    const db::Value preco = mao.at(QStringLiteral("PRECO_VENDA"));
    // A product without a price goes in at 0.
    it.fieldByName("VALOR_ORIGINAL")
        .setValue(db::Value(arredonda_valor(preco.isNull() ? 0 : preco.asDouble(), 2)));
    // The labour line carries no hours of its own. Otherwise its time would be added to the total
    // at the next save, on top of the lines it was worked out from.
    it.fieldByName("HORAS").setAsString(QStringLiteral("00:00"));
    // After quantity and price are set and before the post, so that the line is stored with its
    // total.
    ItensOrdemServico::calcula_total_item_ordem_servico(it);
    it.post();
}

// Prints the order and then brings the screen back to where it was: the header is read again for
// what the print recorded, typed values are put back on it, totals of unsaved items are restored,
// and the lock is taken once more if the order was being edited.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::btnimprimirClick() {
    const int numero = reg_.numeroOrdem();
    if (numero < 1) {
        mostra_mensagem(
            QStringLiteral("Não Existem Ordens de Serviço a serem Impressos. Verifique..."));
        return;
    }
    // Remembered before the lock is released, and decides at the end whether it is taken back.
    const bool editavel = edicao_habilitada();
    db::ClientDataSet& cab = reg_.cdsordem_servico;
    db::ClientDataSet& it = reg_.cdsit_ordem_servico;
    // What the user typed on the order and has not saved yet goes back onto the row read again
    // after the print, so that "Gravar" still writes it.
    const ValoresDigitados digitados = valores_digitados(cab);
    // The print records itself on the order's row: nothing of ours may hold it meanwhile.
    reg_.libera();
    imprime_dav_ordem_servico(this, numero);
    titulo_tela_atual = windowTitle();
    reg_.releCabecalho();
    repoe_valores_digitados(cab, digitados);
    // Items typed before the print stay: the header shows their totals again.
    const auto soma = [&it](const char* nome) {
        // The sum over no lines is null and is shown as 0.
        const db::Value v = it.aggregateByName(nome).value();
        return v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), 2);
    };
    // The header read again carries the totals stored in the database, which do not know the
    // pending lines. Without pending lines those totals are already right and the header stays
    // unchanged.
    if (it.changeCount() > 0 && !cab.isEmpty()) {
        cab.edit();
        cab.fieldByName("TOTAL_PRODUTO").setValue(db::Value(soma("TOTAL_GERAL_PRODUTO")));
        cab.fieldByName("TOTAL_SERVICO").setValue(db::Value(soma("TOTAL_GERAL_SERVICO")));
        cab.post();
    }
    if (editavel) {
        // Another station may have taken the order during the print. Then this throws, the values
        // put back on the header are dropped and editing is switched off.
        bloqueia_ordem_servico();
    }
}

// The family may refuse to close, for instance when the user chooses to stay with unsaved changes.
// The window is then still visible and must remain reachable through the global, which is why
// visibility is tested after the call.
void Tfrmmov_ordem_servico_oficina_mecanica_baixa::done(int resultado) {
    forms::JanelaMovimento::done(resultado);
    if (!isVisible() && frmmov_ordem_servico_oficina_mecanica_baixa == this) {
        frmmov_ordem_servico_oficina_mecanica_baixa = nullptr;
    }
}

bool Tfrmmov_ordem_servico_oficina_mecanica_baixa::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // Events of other windows' widgets go straight to the family's filter.
    if (w && w->window() == this) {
        switch (enterMemo(w, evento)) {
            // The memo is finished: the focus moves on to "Gravar", or to "Sair" when the order is
            // just being viewed, as a disabled button cannot take it.
            case EnterMemo::Segundo:
                (btngravar_->isEnabled() ? btngravar_ : btnsair_)->setFocus();
                return true;
            case EnterMemo::Quebra: {
                // A read-only memo takes no line break: the press stays with it, counted.
                auto* memo = qobject_cast<QPlainTextEdit*>(w);
                if (!memo) {
                    // Key events can come from the memo's viewport, whose parent is the memo
                    // itself.
                    memo = qobject_cast<QPlainTextEdit*>(w->parentWidget());
                }
                // True swallows the key on a read-only memo; false lets an editable one insert its
                // line break. Either way the family's filter is not consulted for this event.
                return memo && memo->isReadOnly();
            }
            case EnterMemo::Fora:
                break;
        }
        if (evento->type() == QEvent::FocusIn) {
            if (w == meobservacao_) {
                // Entering the notes puts the caret after the existing text, so that typing adds
                // to it.
                meobservacao_->moveCursor(QTextCursor::End);
            } else if (w->objectName() == QLatin1String("edtdata_fechamento")) {
                // Goes through executa like the button actions, since the call is made from inside
                // an event filter. The cast is sound because that object name belongs to a field
                // created as an edit.
                executa([this, w] { entra_data_fechamento(*this, static_cast<QLineEdit*>(w)); });
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

}  // namespace baixa_oficina_detalhe
}  // namespace zx::ordem_servico

namespace zx {

// Must be called before the screen is opened by name. The window is built by the factory at each
// request and belongs to the caller through the returned pointer; the global pointer is set by the
// window's constructor.
void registra_tela_baixa_ordem_servico() {
    registerScreen(
        QString::fromLatin1(ordem_servico::baixa_oficina_detalhe::kTelaBaixaOficina),
        QStringLiteral("Baixa da Ordem de Serviço"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<
                ordem_servico::baixa_oficina_detalhe::Tfrmmov_ordem_servico_oficina_mecanica_baixa>(
                pai);
        });
}

}  // namespace zx
