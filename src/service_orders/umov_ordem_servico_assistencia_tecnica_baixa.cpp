/*
 * Closes a technical-assistance service order: the window loads one order with its items, takes
 * values, items, charging form and closing date, and stores them together. The record class owns
 * both datasets, and the window and the shared billing routines work on those same buffers. The
 * first showEvent leads to preparaAoMostrar, which chooses between locked editing and plain
 * viewing. A save is checked by valida, written by aplica and followed by aposGravar, which may
 * bill a closed order before the dialog ends. Company options and session globals decide which
 * buttons and tabs can be used.
 */
#include "service_orders/umov_ordem_servico_assistencia_tecnica_baixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"
#include "service_orders/cupom_ordem_servico.h"
#include "service_orders/entradas_baixa_ordem_servico.h"
#include "service_orders/faturamento_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/regras_baixa_ordem_servico.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>

namespace zx {
namespace ordem_servico {
namespace baixa_assistencia {

// Privileges are looked up under the opening window's name and not under this window's own, so the
// rights given on that screen also govern closing an order.
const QString kTelaAssistencia = QStringLiteral("frmmov_ordem_servico_assistencia_tecnica");

// The order as the technical-assistance listing gives it, by company and number.
constexpr const char* kSelectOrdem =
    R"sql(SELECT * FROM PRO_MOV_ORDEM_SERVICO(:FILTRO, :EMPRESA, :CLIENTE, :TECNICO, :EQUIPAMENTO,
                                        :STATUS, :NUMERO))sql";

// FORMA_COBRANCA's words, in the order the group offers them.
const char* const kFormasCobranca[] = {"Defeito",  "Garantia",           "Contrato",
                                       "Faturado", "Retrabalho",         "Sem Conserto",
                                       "Cortesia", "Não Apres. Defeito", "Outros"};

// Edit and Insert are the two states with an unposted record. Callers test this before edit(), so
// a record already being edited is left as it is.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// A column the company dataset does not have reads as an empty string, so a test such as == "2"
// comes out false and the option stays off instead of raising an error.
QString empresaTexto(const char* coluna) {
    db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

}  // namespace baixa_assistencia

namespace batd = baixa_assistencia;

// The order read through the technical-assistance listing and written back to MOV_ORDEM_SERVICO
// by key, with its listed items written by SEQ, saved in one transaction.
class RegistroBaixaAssistencia : public forms::RegistroProprioMovimento {
public:
    RegistroBaixaAssistencia(db::Connection& banco, ItensOrdemServico& itens)
        : forms::RegistroProprioMovimento(banco, "MOV_ORDEM_SERVICO", {"EMPRESA", "NUMERO"}),
          banco_(banco),
          provOrdem_(banco, "MOV_ORDEM_SERVICO"),
          provItens_(banco, "MOV_IT_ORDEM_SERVICO") {
        provOrdem_.setSql(batd::kSelectOrdem);
        // Updates find their row by key alone, so a column that was changed elsewhere since the
        // order was read does not make the update miss it.
        provOrdem_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        provItens_.setSql("SELECT * FROM PRO_MOV_IT_ORDEM_SERVICO(:EVENTO, :EMPRESA, :NUMERO)");
        provItens_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        cdsordem_.setProvider(&provOrdem_);
        cdsitens_.setProvider(&provItens_);
        // The order of these steps matters: liga puts the grid's rules on the dataset, the new-row
        // handler is copied, and only then does usa hand the dataset to the family. The window's
        // constructor later joins the two handlers into one.
        itens.liga(cdsitens_);
        novoItem_ = cdsitens_.onNewRecord;
        // Every post recomputes the order's total; the money entries' rules hang on the fields,
        // which every opening makes anew.
        cdsordem_.beforePost = [](db::ClientDataSet& ds) { calcula_total_ordem_servico(ds); };
        cdsordem_.afterOpen = [](db::ClientDataSet& ds) { liga_valores_ordem_servico(ds); };
        // The order is the header and the items are its only detail, so they have index 0, the one
        // cdsit_ordem_servico() asks for.
        usa(cdsordem_, {&cdsitens_}, modo_);
    }

    db::Connection& banco() { return banco_; }
    // The grid's own new-row rule, kept apart from the family's key copy.
    const std::function<void(db::ClientDataSet&)>& novoItem() const { return novoItem_; }

protected:
    // Opens the order and its items for one key. The number is read from position 1 of chave and
    // the company from the session: {1, 350} with empresa_atual at 1 opens order 350 of company 1.
    // A key of fewer than two values gives number 0.
    void abreChave(const std::vector<db::Value>& chave) override {
        const int numero = chave.size() > 1 ? chave[1].asInteger() : 0;
        // Both are closed, the detail first, so that the open() calls below run with the new
        // parameters.
        cdsitens_.close();
        cdsordem_.close();
        provOrdem_.param("FILTRO") = QStringLiteral("Select");
        provOrdem_.param("EMPRESA") = empresa_atual;
        provOrdem_.param("NUMERO") = numero;
        // The procedure's remaining filters are set to null, so company and number alone pick the
        // order and nothing lingers from an earlier opening.
        for (const char* vazio : {"CLIENTE", "TECNICO", "EQUIPAMENTO", "STATUS"}) {
            provOrdem_.param(vazio) = db::Value();
        }
        provItens_.param("EVENTO") = QStringLiteral("Select");
        provItens_.param("EMPRESA") = empresa_atual;
        provItens_.param("NUMERO") = numero;
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."), true);
        // The progress bar has to come down on both ways out: a failed open removes it and then
        // passes the error on to the caller.
        try {
            cdsordem_.open();
            cdsitens_.open();
            cdsitens_.first();
        } catch (...) {
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
    }
    // Orders come in through other means: this window never starts one.
    int proximoNumero() override { return 0; }
    // A false from grava_ordem_servico ends the save here, before any mirror is written. That call
    // also fills in numero, which tells the mirrors which order they belong to.
    bool aplica() override {
        GravacaoOrdemServico g;
        g.itens = {&cdsitens_};
        int numero = 0;
        if (!grava_ordem_servico(banco_, cdsordem_, g, &numero)) {
            return false;
        }
        // The order is saved whatever the mirrors meet: their refusal is told and logged.
        grava_espelhos_dav_ordem_servico(banco_, empresa_atual, numero, cdsitens_);
        return true;
    }

private:
    // Keep the providers declared above the datasets: the datasets hold pointers to them, and
    // members are destroyed in reverse order, so the datasets go first.
    db::Connection& banco_;
    db::Provider provOrdem_;
    db::Provider provItens_;
    db::ClientDataSet cdsordem_;
    db::ClientDataSet cdsitens_;
    int modo_ = 0;
    std::function<void(db::ClientDataSet&)> novoItem_;
};

// itens_ receives the object while it is still being built. The window's part does not exist yet,
// so nothing may reach it through this reference until construction is over.
BaixaAssistenciaTecnica::BaixaAssistenciaTecnica() : itens_(*this) {}
BaixaAssistenciaTecnica::~BaixaAssistenciaTecnica() = default;

QString BaixaAssistenciaTecnica::tela_privilegio() const {
    return batd::kTelaAssistencia;
}

namespace baixa_assistencia {

// Describes the window to the family that builds it. Positions must agree: the item table is
// detail 0 and the item grid is grid 0, the indexes used by detalhe(0), tabela(0) and grade(0).
forms::DeclaracaoJanelaMovimento declaracao(const ItensOrdemServico& itens) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaAssistencia;
    d.registro.tabela = "MOV_ORDEM_SERVICO";
    d.registro.chave = {"EMPRESA", "NUMERO"};
    d.registro.detalhes = {"MOV_IT_ORDEM_SERVICO"};
    d.titulo = QStringLiteral("Baixa da Ordem de Serviço");
    d.item = QStringLiteral("Ordem de Serviço");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Ordem de Serviço foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    // Both questions share one text because no order is started here: leaving can only undo
    // changes to an existing one.
    d.pergunta_inclusao = d.pergunta_alteracao;
    // The order handed over is shown, never chosen or stepped through here.
    d.navegacao = false;
    d.grades = {itens.grade()};
    return d;
}

// The first pattern groups thousands and the second does not: 1234.5 gives 1,234.50 in one and
// 1234.50 in the other, whatever separators are in use.
ui::Controle valor(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 90)
        .comFormato({QStringLiteral(",0.00"), QStringLiteral("0.00"), {}});
}

// Dates carry no number patterns, only the mask in the third slot, with two digits for day and
// month and four for the year; hora follows the same plan.
ui::Controle data(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 80).comFormato({{}, {}, QStringLiteral("##/##/####")});
}

ui::Controle hora(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 50).comFormato({{}, {}, QStringLiteral("##:##")});
}

// Lens measures use the ungrouped pattern in both slots, with two fixed decimals, so 1.5 reads
// 1.50.
ui::Controle receita(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 70)
        .comFormato({QStringLiteral("0.00"), QStringLiteral("0.00"), {}});
}

}  // namespace baixa_assistencia
}  // namespace ordem_servico

namespace osat = ordem_servico;

// BaixaAssistenciaTecnica has to be constructed before JanelaMovimento: it holds itens_, which the
// declaration and the record both use while the window base is being built.
Tfrmmov_ordem_servico_assistencia_tecnica_baixa::Tfrmmov_ordem_servico_assistencia_tecnica_baixa(
    QWidget* pai)
    : osat::BaixaAssistenciaTecnica(),
      forms::JanelaMovimento(osat::batd::declaracao(itens_),
                             std::make_unique<osat::RegistroBaixaAssistencia>(dm->Firebird, itens_),
                             pai) {
    // The record handed to JanelaMovimento above is of this type, which is what the static_cast
    // relies on. Ownership went with the unique_ptr, so this pointer only borrows the record and
    // must not be deleted.
    registroBaixa_ = static_cast<osat::RegistroBaixaAssistencia*>(&registro());
    carrega_dados_sessao();
    // A new item takes the order's key (the family's rule), then the grid's own defaults.
    db::ClientDataSet& itens = cdsit_ordem_servico();
    // Both handlers are captured by value before the assignment replaces the slot. A lambda that
    // looked up itens.onNewRecord when called would find itself and recurse.
    itens.onNewRecord = [chave = itens.onNewRecord,
                         grade = registroBaixa_->novoItem()](db::ClientDataSet& l) {
        if (chave) {
            chave(l);
        }
        if (grade) {
            grade(l);
        }
    };
    montaLayout();
    itens_.ligaGrade(tabela(0), grade(0));
    registroBaixa_->aoAbrir = [this] { aoAbrir(); };

    defineTecla(Qt::Key_F2, [this] {
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
        // Opening another screen can change the session's current screen and title, so both are
        // set back to this window's once the call returns.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, tela_privilegio());
        titulo_tela_atual = windowTitle();
    });
    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); },
        Qt::ControlModifier);
}

Tfrmmov_ordem_servico_assistencia_tecnica_baixa::
    ~Tfrmmov_ordem_servico_assistencia_tecnica_baixa() = default;

// Builds the tabs, the footer and the buttons. Controls are created here and later found again by
// object name, so renaming one means changing the lists below and the other methods that look it
// up.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::montaLayout() {
    resize(960, 640);

    QTabWidget* abas = montaAbas(
        QStringLiteral("pcordem_servico"),
        {{QStringLiteral("tsinformacoes"), QStringLiteral(" Informações da Ordem de Serviço")},
         {QStringLiteral("tsdetalhamento"), QStringLiteral(" Detalhamento do Problema ")},
         {QStringLiteral("tstecnico"), QStringLiteral(" Informações do Técnico ")},
         {QStringLiteral("tsreceita"), QStringLiteral(" Receita Médica ")},
         {QStringLiteral("tsitens"), QStringLiteral(" Produtos / Serviços ")},
         {QStringLiteral("tsfinanceiro"), QStringLiteral(" Financeiro ")}});
    // The tabs take position 2 with the stretch, so extra height goes to them; the footer is
    // inserted at 3, right below.
    layoutJanela()->insertWidget(2, abas, 1);
    // The cast takes each page's layout for a box layout without checking it, so montaAbas must go
    // on giving the pages one.
    const auto pagina = [this](Aba a) {
        return static_cast<QBoxLayout*>(this->pagina(a)->layout());
    };

    QBoxLayout* info = pagina(Aba::Informacoes);
    adicionaLinha(info,
                  {{ui::edit("edtnumero_ordem_servico_original", QStringLiteral("Número O.S."),
                             "NUMERO_ORDEM_SERVICO_ORIGINAL", 80),
                    ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70),
                    ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"),
                             "NOME_CLIENTE", 330),
                    ui::edit("edtcidade_cliente", QStringLiteral("Cidade"), "CIDADE_CLIENTE", 200)},
                   {}});
    adicionaLinha(
        info,
        {{ui::edit("edtfone_01_cliente", QStringLiteral("Fone 01"), "FONE_01_CLIENTE", 110),
          ui::edit("edtcelular_cliente", QStringLiteral("Celular"), "CELULAR_CLIENTE", 110),
          ui::edit("edtdescricao_equipamento", QStringLiteral("Equipamento"),
                   "DESCRICAO_EQUIPAMENTO", 300),
          ui::edit("edtmarca_equipamento", QStringLiteral("Marca"), "MARCA_EQUIPAMENTO", 150)},
         {}});
    adicionaLinha(info, {{ui::edit("edtnome_solicitante", QStringLiteral("Nome do Solicitante"),
                                   "NOME_SOLICITANTE", 250),
                          ui::edit("edtdescricao", QStringLiteral("Descrição da Ordem de Serviço"),
                                   "DESCRICAO", 400)},
                         {}});
    adicionaLinha(info,
                  {{osat::batd::data("edtemissao", QStringLiteral("Emissão"), "EMISSAO"),
                    osat::batd::data("edtprevisao_entrega", QStringLiteral("Previsão Entrega"),
                                     "PREVISAO_ENTREGA"),
                    osat::batd::hora("edthora_entrega", QStringLiteral("Hora"), "HORA_ENTREGA"),
                    ui::combo("cbprioridade", QStringLiteral("Prioridade"), "PRIORIDADE", 100,
                              {QStringLiteral("Normal"), QStringLiteral("Urgente")})},
                   {}});
    adicionaLinha(
        pagina(Aba::Detalhamento),
        {{ui::memo("medetalhamento_problema", QString(), "DETALHAMENTO_PROBLEMA", 880, 260)}, {}});

    QBoxLayout* tecnico = pagina(Aba::Tecnico);
    adicionaLinha(
        tecnico,
        {{ui::edit("edtnome_tecnico", QStringLiteral("Nome do Técnico"), "NOME_TECNICO", 330),
          osat::batd::data("edtdata_fechamento_tecnico", QStringLiteral("Data Fechamento"),
                           "DATA_FECHAMENTO_TECNICO"),
          osat::batd::hora("edthora_fechamento_tecnico", QStringLiteral("Hora"),
                           "HORA_FECHAMENTO_TECNICO")},
         {}});
    adicionaLinha(tecnico,
                  {{ui::memo("meobservacao_tecnico", QStringLiteral("Observações do Técnico"),
                             "OBSERVACAO_TECNICO", 880, 200)},
                   {}});

    QBoxLayout* rec = pagina(Aba::Receita);
    // Collects the twelve generated control names, two eyes by six measures, so that they can be
    // made read-only further down without spelling them out.
    std::vector<QByteArray> medidasReceita;
    adicionaLinha(rec,
                  {{ui::edit("edtnumero_receita", QStringLiteral("Número"), "NUMERO_RECEITA", 80),
                    osat::batd::data("edtdata_consulta_receita", QStringLiteral("Data Consulta"),
                                     "DATA_CONSULTA_RECEITA"),
                    ui::edit("edtmedico_receita", QStringLiteral("Médico"), "MEDICO_RECEITA", 70),
                    ui::edit("edtnome_medico_receita", QStringLiteral("Nome do Médico"),
                             "NOME_MEDICO_RECEITA", 330)},
                   {}});
    // Column and control names are put together from the two tables: ESFERICO with DIREITO gives
    // the column ESFERICO_DIREITO_RECEITA and the control edtesferico_direito_receita, inside the
    // group gbolho_direito. The table words must therefore match the column names exactly.
    for (const auto& [olho, titulo] : {std::pair{"DIREITO", QStringLiteral(" Olho Direito ")},
                                       std::pair{"ESQUERDO", QStringLiteral(" Olho Esquerdo ")}}) {
        auto* grupo = new QGroupBox(titulo, this);
        grupo->setObjectName(QStringLiteral("gbolho_") + QString::fromLatin1(olho).toLower());
        auto* linha = new QVBoxLayout(grupo);
        std::vector<ui::Controle> medidas;
        static const std::pair<const char*, const char*> kMedidas[] = {
            {"ESFERICO", "Esferico"}, {"CILINDRO", "Cilindro"}, {"EIXO", "Eixo"},
            {"ADICAO", "Adição"},     {"DNP", "DNP"},           {"ALTURA", "Altura"}};
        for (const auto& [medida, rotulo] : kMedidas) {
            const QByteArray coluna =
                QByteArray(medida) + '_' + QByteArray(olho) + QByteArrayLiteral("_RECEITA");
            const QByteArray nome = QByteArrayLiteral("edt") + coluna.toLower();
            medidasReceita.push_back(nome);
            medidas.push_back(osat::batd::receita(nome.constData(), QString::fromUtf8(rotulo),
                                                  coluna.constData()));
        }
        adicionaLinha(linha, {medidas, {}});
        rec->addWidget(grupo);
    }
    adicionaLinha(
        rec, {{ui::edit("edtarmacao_receita", QStringLiteral("Armação"), "ARMACAO_RECEITA", 300),
               ui::edit("edttipo_lente_receita", QStringLiteral("Tipo de Lente"),
                        "TIPO_LENTE_RECEITA", 300)},
              {}});
    // The stretch takes up the spare height, so the rows stay together at the top of these pages.
    pagina(Aba::Receita)->addStretch();
    pagina(Aba::Tecnico)->addStretch();
    pagina(Aba::Informacoes)->addStretch();

    // The item grid the family built goes on its page.
    pagina(Aba::Itens)->addWidget(tabela(0));

    QBoxLayout* fin = pagina(Aba::Financeiro);
    // Of the window's three memos this is the one left out of the read-only list below, so the
    // closing remarks are typed here.
    adicionaLinha(
        fin, {{
                  ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 880, 90)
                      .maiusculas(),
              },
              {}});
    adicionaLinha(fin, {{osat::batd::data("edtdata_fechamento", QStringLiteral("Data Fechamento"),
                                          "DATA_FECHAMENTO")},
                        {}});
    // The radio group is built by hand between the closing date and the values, because it is not
    // one of the bound controls that adicionaLinha creates.
    montaFormaCobranca(fin);
    adicionaLinha(
        fin,
        {{osat::batd::valor("edtvalor_desconto", QStringLiteral("Valor Desconto"),
                            "VALOR_DESCONTO"),
          osat::batd::valor("edtvalor_despesa", QStringLiteral("Valor Despesa"), "VALOR_DESPESA"),
          osat::batd::valor("edtvalor_frete", QStringLiteral("Valor Frete"), "VALOR_FRETE")},
         {}});
    fin->addStretch();

    // The footer stands outside the tabs, so the totals stay in view whichever tab is open.
    auto* rodape = new QVBoxLayout;
    layoutJanela()->insertLayout(3, rodape);
    adicionaLinha(
        rodape,
        {{ui::check("cbutilizar_preco_promocao", QStringLiteral("Utilizar Preço de Promoção"),
                    "UTILIZAR_PRECO_PROMOCAO"),
          ui::edit("edttotal_horas", QStringLiteral("Total Horas"), "TOTAL_HORAS", 60),
          osat::batd::valor("edttotal_produto", QStringLiteral("Produtos"), "TOTAL_PRODUTO"),
          osat::batd::valor("edttotal_servico", QStringLiteral("Serviços"), "TOTAL_SERVICO"),
          osat::batd::valor("edttotal_ordem_servico", QStringLiteral("Total"),
                            "TOTAL_ORDEM_SERVICO")},
         {}});

    // What this window shows of the order and never changes.
    for (const char* nome : {"edtnumero_ordem_servico_original",
                             "edtcliente",
                             "edtnome_cliente",
                             "edtcidade_cliente",
                             "edtfone_01_cliente",
                             "edtcelular_cliente",
                             "edtdescricao_equipamento",
                             "edtmarca_equipamento",
                             "edtnome_solicitante",
                             "edtdescricao",
                             "edtemissao",
                             "edtprevisao_entrega",
                             "edthora_entrega",
                             "cbprioridade",
                             "medetalhamento_problema",
                             "edtnome_tecnico",
                             "edtdata_fechamento_tecnico",
                             "edthora_fechamento_tecnico",
                             "meobservacao_tecnico",
                             "edtnumero_receita",
                             "edtdata_consulta_receita",
                             "edtmedico_receita",
                             "edtnome_medico_receita",
                             "edtarmacao_receita",
                             "edttipo_lente_receita",
                             "edttotal_horas",
                             "edttotal_produto",
                             "edttotal_servico",
                             "edttotal_ordem_servico"}) {
        somenteLeitura(nome);
    }
    // The lens measures follow the same rule; their names come from the list gathered while they
    // were built.
    for (const QByteArray& n : medidasReceita) {
        somenteLeitura(n.constData());
    }

    // The cast relies on these three being line edits, as ui::edit made them above. Unlike
    // somenteLeitura, this loop uses the control without a null test, so the names must exist.
    for (const char* n : {"edtvalor_desconto", "edtvalor_despesa", "edtvalor_frete"}) {
        osat::filtra_teclas_valor(static_cast<QLineEdit*>(campo(QString::fromLatin1(n))));
    }
    // These four need eventFilter: the memos for their handling of Enter, the remarks and the
    // closing date for what happens when they gain focus.
    for (const char* n : {"meobservacao", "medetalhamento_problema", "meobservacao_tecnico",
                          "edtdata_fechamento"}) {
        campo(QString::fromLatin1(n))->installEventFilter(this);
    }

    auto* nota = botao("btnnota_fiscal", QStringLiteral("Nota"));
    auto* cupom = botao("btncupom_fiscal", QStringLiteral("Cupom"));
    auto* cancelar = botao("btncancelar", QStringLiteral("Cancelar"));
    QHBoxLayout* botoes = layoutBotoes();
    // All three buttons go in at the same index, each pushing the earlier ones to the right, so
    // the row ends up as Cupom, Nota, Cancelar, Sair.
    const int antesSair = botoes->indexOf(campo(QStringLiteral("btnsair")));
    botoes->insertWidget(antesSair, cancelar);
    botoes->insertWidget(antesSair, nota);
    botoes->insertWidget(antesSair, cupom);
    // The slots run inside executa because these steps can throw, and Qt does not support
    // exceptions leaving a slot.
    connect(cupom, &QPushButton::clicked, this,
            [this] { executa([this] { btncupom_fiscalClick(); }); });
    connect(nota, &QPushButton::clicked, this,
            [this] { executa([this] { btnnota_fiscalClick(); }); });
    connect(cancelar, &QPushButton::clicked, this,
            [this] { executa([this] { btncancelarClick(); }); });
    // "Limpar" drops the pending changes of the order shown; it never starts another.
    auto* limpar = static_cast<QPushButton*>(campo(QStringLiteral("btnlimpar")));
    // The family's own handler has to go first, or one click would run both. The nullptr removes
    // each connection from this signal to this window, so it must come before the new connect.
    disconnect(limpar, &QPushButton::clicked, this, nullptr);
    connect(limpar, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
}

// A name that matches no control is passed over. The binding makes the value read-only, and
// NoFocus also keeps Tab and the mouse from stopping at the control.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::somenteLeitura(const char* nome) {
    QWidget* w = campo(QString::fromLatin1(nome));
    if (!w) {
        return;
    }
    if (ui::LigacaoCampo* l = ui::ligacaoDe(w)) {
        l->defineSomenteLeitura(true);
    }
    w->setFocusPolicy(Qt::NoFocus);
}

// The radios have no field binding: a click writes FORMA_COBRANCA by hand, and mostraFormaCobranca
// reads it back. Each button's id is its index in kFormasCobranca, so reordering that array
// reorders the buttons with it.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::montaFormaCobranca(QBoxLayout* onde) {
    rgforma_cobranca_ = new QGroupBox(QStringLiteral(" Forma de Cobrança "), this);
    rgforma_cobranca_->setObjectName(QStringLiteral("rgforma_cobranca"));
    auto* grade = new QGridLayout(rgforma_cobranca_);
    formas_ = new QButtonGroup(rgforma_cobranca_);
    int i = 0;
    for (const char* forma : osat::batd::kFormasCobranca) {
        auto* b = new QRadioButton(QString::fromUtf8(forma), rgforma_cobranca_);
        b->setObjectName(QStringLiteral("rgforma_cobranca_%1").arg(i));
        formas_->addButton(b, i);
        // Five buttons to a row: index 3 lands in row 0, column 3, and index 7 in row 1, column 2.
        grade->addWidget(b, i / 5, i % 5);
        ++i;
    }
    onde->addWidget(rgforma_cobranca_);
    // idClicked answers clicks and not setChecked, so refreshing the group from the record never
    // writes back to it.
    connect(formas_, &QButtonGroup::idClicked, this, [this](int id) {
        executa([this, id] {
            db::ClientDataSet& c = cabecalho();
            // Qt has already marked the clicked button by now, so a refused click is undone by
            // showing the stored value again.
            if (!edicao_habilitada() || c.isEmpty()) {
                mostraFormaCobranca();
                return;
            }
            if (!osat::batd::editando(c)) {
                c.edit();
            }
            c.fieldByName("FORMA_COBRANCA")
                .setAsString(QString::fromUtf8(osat::batd::kFormasCobranca[id]));
        });
    });
}

// Buttons are matched by their text. No open order, an empty column or a word outside the list
// leaves all of them unmarked.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::mostraFormaCobranca() {
    db::ClientDataSet& c = cabecalho();
    const QString forma =
        c.active() && !c.isEmpty() ? c.fieldByName("FORMA_COBRANCA").asString() : QString();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the marks are reset; otherwise an old choice would stay on for an order that has none.
    formas_->setExclusive(false);
    for (QAbstractButton* b : formas_->buttons()) {
        b->setChecked(b->text() == forma);
    }
    formas_->setExclusive(true);
}

// The radio group does not follow the dataset by itself, so the record's opening callback
// refreshes it. The test covers an opening that comes before the group is built.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::aoAbrir() {
    if (formas_) {
        mostraFormaCobranca();
    }
}

db::Connection& Tfrmmov_ordem_servico_assistencia_tecnica_baixa::banco() {
    return registroBaixa_->banco();
}

db::ClientDataSet& Tfrmmov_ordem_servico_assistencia_tecnica_baixa::cdsordem_servico() {
    return cabecalho();
}

db::ClientDataSet& Tfrmmov_ordem_servico_assistencia_tecnica_baixa::cdsit_ordem_servico() {
    return registro().detalhe(0);
}

// The enabled state of "Gravar" doubles as the editing flag: the two methods that switch editing
// set it, while recarrega, the charging group and eventFilter read it. Enabling that button
// elsewhere would therefore also turn editing on.
bool Tfrmmov_ordem_servico_assistencia_tecnica_baixa::edicao_habilitada() const {
    return campo(QStringLiteral("btngravar"))->isEnabled();
}

// Reads the order again from the database, giving up whatever was pending, items before header.
// The number comes from the order on screen, or from numero_documento when none is loaded.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::recarrega() {
    forms::descarta_pendentes(cdsit_ordem_servico());
    forms::descarta_pendentes(cabecalho());
    const int numero = cabecalho().active() && !cabecalho().isEmpty()
                           ? cabecalho().fieldByName("NUMERO").asInteger()
                           : numero_documento;
    registro().abre({db::Value(empresa_atual), db::Value(numero)});
    // The controls are put back in the state "Gravar" shows, so a reload neither opens a blocked
    // order for editing nor blocks one in use.
    if (edicao_habilitada()) {
        libera_edicao_campos();
    } else {
        bloqueia_edicao_campos();
    }
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::bloqueia_ordem_servico() {
    // If the lock cannot be taken, editing is switched off before the error travels on, so the
    // order stays on view with "Gravar" disabled.
    try {
        registro().bloqueia();
    } catch (...) {
        desabilita_edicao_ordem_servico();
        throw;
    }
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::libera_bloqueio_registro() {
    registro().libera();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::habilita_edicao_ordem_servico() {
    // "Alterar" is off here as well as in desabilita_edicao_ordem_servico: an order that may be
    // changed goes straight into editing when the window is shown, with no separate step.
    campo(QStringLiteral("btnalterar"))->setEnabled(false);
    campo(QStringLiteral("btngravar"))->setEnabled(true);
    // With no field binding of its own, the charging group is switched explicitly beside the bound
    // controls.
    rgforma_cobranca_->setEnabled(true);
    libera_edicao_campos();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::desabilita_edicao_ordem_servico() {
    campo(QStringLiteral("btnalterar"))->setEnabled(false);
    campo(QStringLiteral("btngravar"))->setEnabled(false);
    rgforma_cobranca_->setEnabled(false);
    bloqueia_edicao_campos();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::mostra_financeiro() {
    selecionaAba(Aba::Financeiro);
    focaCampo(QStringLiteral("edtvalor_frete"));
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::mostra_itens() {
    selecionaAba(Aba::Itens);
    tabela(0)->setFocus();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::foca_campo(const QString& nome) {
    focaCampo(nome);
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::fecha() {
    // Dropping the pending changes before reject() leaves nothing for the question about undoing
    // changes to ask about.
    forms::descarta_pendentes(cdsit_ordem_servico());
    forms::descarta_pendentes(cabecalho());
    reject();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::showEvent(QShowEvent* e) {
    // A window can receive several show events, but the preparation must run once. The flag is set
    // before the family's handler, so a show event nested inside it cannot start a second run; the
    // preparation comes after, as it reads the record's state.
    const bool primeira = !mostradaBaixa_;
    mostradaBaixa_ = true;
    forms::JanelaMovimento::showEvent(e);
    if (primeira) {
        executa([this] { preparaAoMostrar(); });
    }
}

// Settles how the order may be used. Nothing loaded switches everything off; a billed or cancelled
// order, or a user without the right to save, gets a view only; any other order is locked and
// opened for editing.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::preparaAoMostrar() {
    db::ClientDataSet& c = cabecalho();
    mostraFormaCobranca();
    if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado || !c.active() ||
        c.isEmpty()) {
        // Not allowed in, or no such order: nothing to edit.
        desabilita_edicao_ordem_servico();
        return;
    }
    db::ClientDataSet& itens = cdsit_ordem_servico();
    // True when the order has no stored item yet: either there are no rows, or the current row
    // carries no order number. An order that already has items gives false.
    permite_alterar_itens_ = itens.isEmpty() || itens.fieldByName("NUMERO").isNull();

    // These company options count as on only when they hold "2"; any other value, or a missing
    // column, leaves them off. The coupon button follows the session's usa_impressora_fiscal
    // instead.
    campo(QStringLiteral("cbutilizar_preco_promocao"))
        ->setVisible(osat::batd::empresaTexto("PERMITE_VENDER_PRECO_PROMOCAO") ==
                     QLatin1String("2"));
    // The states set here are used again after a save: aposGravar bills through whichever of the
    // two buttons is enabled.
    campo(QStringLiteral("btnnota_fiscal"))
        ->setEnabled(osat::batd::empresaTexto("USA_NF_ORDEM_SERVICO") == QLatin1String("2"));
    campo(QStringLiteral("btncupom_fiscal"))
        ->setEnabled(usa_impressora_fiscal == QLatin1String("Sim"));
    mostraAba(Aba::Receita,
              osat::batd::empresaTexto("USA_RECEITA_MEDICA_OS") == QLatin1String("2"));

    const QString status = c.fieldByName("STATUS").asString();
    if (status != osat::kFaturada && status != osat::kCancelada) {
        if (!permite_gravar_tela) {
            // A user who may only consult the screen sees the order.
            desabilita_edicao_ordem_servico();
            mostra_financeiro();
            return;
        }
        // The lock comes before editing is enabled: when it fails, the exception skips the lines
        // below and no unlocked order can be changed.
        bloqueia_ordem_servico();
        habilita_edicao_ordem_servico();
        btnlimparClick();
        return;
    }
    desabilita_edicao_ordem_servico();
    mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + status +
                    QStringLiteral(". Impossível Alterar ou Excluir o Registro"));
    mostra_financeiro();
}

// Gives up the pending changes, items first, refreshes what is shown and leaves a new item row
// ready for typing. preparaAoMostrar calls it too, so editing begins from this same point.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::btnlimparClick() {
    forms::descarta_pendentes(cdsit_ordem_servico());
    forms::descarta_pendentes(cabecalho());
    ui::FonteDados::avisaMudanca(cabecalho());
    mostraFormaCobranca();
    selecionaAba(Aba::Itens);
    grade(0).novaLinha();
    tabela(0)->setFocus();
}

// Checks the order before it is stored; throwing Abort stops the save. For an open order the user
// is asked whether to close it: yes checks the prices and sets "Fechada", no clears the closing
// date and lets the save go on with the status unchanged.
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::valida() {
    // Entering the grid posts the order's fields; only "Gravar" itself closes and stores it.
    if (!campo(QStringLiteral("btngravar"))->hasFocus()) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // The status is read again because billing or cancelling can be done from this window after
    // preparaAoMostrar looked at it.
    const QString status = c.fieldByName("STATUS").asString();
    if (status == osat::kFaturada || status == osat::kCancelada) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + status +
                        QStringLiteral(". Impossível Alterar o Registro"));
        mostra_financeiro();
        throw Abort();
    }
    if (status == osat::kAberta || status == osat::kConcluida || status == osat::kAguardandoPeca) {
        if (mostra_confirmacao(QStringLiteral("Desejas Fechar a Referida Ordem de Serviço ?"))) {
            db::ClientDataSet& itens = cdsit_ordem_servico();
            // An item row still being edited is cancelled and not posted, so the walk below goes
            // over posted rows only.
            if (osat::batd::editando(itens)) {
                itens.cancel();
            }
            // The walk moves the same cursor the grid shows, so the current row is remembered and
            // restored afterwards. A position of 0 or less means there is no row to go back to.
            const int atual = itens.recNo();
            // A cancelled item bills nothing: its missing price cannot hold the order open.
            for (itens.first(); !itens.eof(); itens.next()) {
                // Codes up to 1 pass without a price. Product 57 with VALOR 0 stops the closing,
                // unless its ITEM_CANCELADO is "Sim".
                if (itens.fieldByName("PRODUTO").asInteger() > 1 &&
                    itens.fieldByName("VALOR").asFloat() <= 0 &&
                    itens.fieldByName("ITEM_CANCELADO").asString() != QStringLiteral("Sim")) {
                    mostra_mensagem(QStringLiteral("O Produto ") +
                                    itens.fieldByName("DESCRICAO_PRODUTO").asString() +
                                    QStringLiteral(" está sem Preço de Venda. Verifique..."));
                    // The cursor is left on the item that failed, so the user lands on it in the
                    // grid.
                    mostra_itens();
                    throw Abort();
                }
            }
            if (atual > 0) {
                itens.setRecNo(atual);
            }
            if (!osat::batd::editando(c)) {
                c.edit();
            }
            // This changes the buffer only; the status reaches the table with the save, and
            // aposGravar then looks for it to decide on billing.
            c.fieldByName("STATUS").setAsString(osat::kFechada);
        } else {
            if (!osat::batd::editando(c)) {
                c.edit();
            }
            // The order stays open, so a closing date already typed is cleared and does not get
            // stored with it.
            c.fieldByName("DATA_FECHAMENTO").setValue(db::Value());
        }
    }
    // Applies both to an order closed by the answer above and to one that was already "Fechada":
    // neither is stored without a valid closing date.
    if (c.fieldByName("STATUS").asString() == osat::kFechada) {
        const db::Value fechamento = c.fieldByName("DATA_FECHAMENTO").value();
        if (fechamento.isNull() || !fechamento.asDate().isValid()) {
            mostra_mensagem(
                QStringLiteral("Data do Fechamento não Informado ou Inválido. Verifique..."));
            focaCampo(QStringLiteral("edtdata_fechamento"));
            throw Abort();
        }
    }
}

// Bills through the enabled buttons, the nota first and then the cupom; with both enabled, both
// run. The dialog ends whatever the status, so a save that leaves the order open closes the window
// too. An exception while billing skips done().
void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::aposGravar() {
    // Only a stored "Fechada" order is billed; a refused save never gets here.
    if (cabecalho().fieldByName("STATUS").asString() == osat::kFechada) {
        if (campo(QStringLiteral("btnnota_fiscal"))->isEnabled()) {
            btnnota_fiscalClick();
        }
        if (campo(QStringLiteral("btncupom_fiscal"))->isEnabled()) {
            btncupom_fiscalClick();
        }
    }
    done(QDialog::Accepted);
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::btnnota_fiscalClick() {
    // The qualified name picks the shared routine and not this method, which would call itself.
    // The title global is set back afterwards, as in the coupon and cancel handlers, in case
    // another screen replaced it.
    osat::btnnota_fiscalClick(*this);
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::btncupom_fiscalClick() {
    osat::btncupom_fiscalClick(*this);
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_ordem_servico_assistencia_tecnica_baixa::btncancelarClick() {
    osat::btncancelarClick(*this);
    titulo_tela_atual = windowTitle();
}

// Watches the controls chosen in montaLayout. In a memo, the second Enter moves on to "Gravar", or
// to "Sair" when editing is off, and returning true swallows the key; a plain line break returns
// false so the memo itself handles it.
bool Tfrmmov_ordem_servico_assistencia_tecnica_baixa::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // Events from widgets in another window, such as a dialog opened over this one, skip this
    // handling and go straight to the family's filter.
    if (w && w->window() == this) {
        switch (enterMemo(w, evento)) {
            case EnterMemo::Segundo:
                campo(edicao_habilitada() ? QStringLiteral("btngravar") : QStringLiteral("btnsair"))
                    ->setFocus();
                return true;
            case EnterMemo::Quebra:
                return false;
            case EnterMemo::Fora:
                break;
        }
        if (evento->type() == QEvent::FocusIn) {
            if (w == campo(QStringLiteral("meobservacao"))) {
                // The cursor goes to the end on entry, so typing adds to the existing remarks.
                static_cast<QPlainTextEdit*>(w)->moveCursor(QTextCursor::End);
            } else if (w == campo(QStringLiteral("edtdata_fechamento"))) {
                // Run inside executa because the date routine can throw, and an exception must not
                // leave an event filter.
                executa(
                    [this, w] { osat::entra_data_fechamento(*this, static_cast<QLineEdit*>(w)); });
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void registra_tela_baixa_assistencia_tecnica() {
    registerScreen(
        QStringLiteral("frmmov_ordem_servico_assistencia_tecnica_baixa"),
        QStringLiteral("Baixa da Ordem de Serviço"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
            // The constructor uses dm->Firebird at once, so the data module must exist before this
            // screen is opened; registering the screen does not touch it.
            return std::make_unique<Tfrmmov_ordem_servico_assistencia_tecnica_baixa>(pai);
        });
}

}  // namespace zx
