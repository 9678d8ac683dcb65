// The product record of a company: its pages of fields, the code fields that point to other
// registrations, the price and tax rules as typed, the save chain with its row lock, and the
// ways other windows open it.

#include "registrations/produtos/cadastro_produto.h"
#include "registrations/produtos/grades_produto.h"
#include "registrations/produtos/produtos.h"
#include "registrations/pessoa/pessoa.h"
#include "registrations/pessoa/vinculo.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/codigo_barras.h"
#include "common/empresa_fiscal.h"
#include "common/formatacao.h"
#include "common/geradores.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/navegacao_cadastro.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace zx::produtos {
namespace {

using Estado = db::ClientDataSet::State;

// Looks for the column in the company's row first and then in the user's, and returns the first
// one found, even when its text is blank, so a company column hides a user column of the same
// name. A closed query is skipped. A column that neither row has gives an empty string instead of
// an error.
QString chave(const char* coluna) {
    for (db::ClientDataSet* ds : {&dm->qryempresa, &dm->qryusuario_sistema}) {
        if (auto* f = ds->active() ? ds->findField(coluna) : nullptr) {
            return f->asString().trimmed();
        }
    }
    return {};
}
// Reads the user's row alone, so a company column with the same name cannot answer in its place. A
// closed query or an absent column gives an empty string, which callers comparing with "1" or "2"
// treat as neither.
QString chaveUsuario(const char* coluna) {
    auto* f = dm->qryusuario_sistema.active() ? dm->qryusuario_sistema.findField(coluna) : nullptr;
    return f ? f->asString().trimmed() : QString();
}
// A switch is on only when its text is "2"; blank, absent and "1" all mean off. That is why some
// tests below compare chave(...) with "1" directly: for a blank or absent setting that test is
// false, while !ligada(...) would be true.
bool ligada(const char* coluna) {
    return chave(coluna) == QLatin1String("2");
}

// Kept as UTF-8 bytes because of its accented letters, so each use goes through QString::fromUtf8;
// a Latin-1 conversion would not match. The text is itself the value stored in TIPO and compared
// whole, so changing it would detach the rows already saved.
constexpr const char* kServico = "Prestação de Serviço";

// The pages of the window and the fields each holds, in the order Enter walks them.
struct PaginaProduto {
    // Becomes the page widget's objectName and the key of grades_pagina_ and celulas_. The code
    // fields and mostraAba refer to pages by this same text, so renaming a page means changing
    // each of those places.
    const char* nome;
    QString titulo;
    std::vector<ui::Controle> campos;
};

// Builds both masks from the number of decimals: casas = 3 gives ",0.000" for display, with
// thousands separators, and "0.000" while editing. The edit mask has a second use: numerico()
// takes a non-empty one as the sign of a number field, where a typed dot becomes a comma.
ui::Controle numero(const char* nome, const QString& rotulo, const char* campo, int casas) {
    ui::FormatoCampo f;
    f.exibicao = QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
    f.edicao = QStringLiteral("0.") + QString(casas, QLatin1Char('0'));
    return ui::edit(nome, rotulo, campo, 90).comFormato(f);
}
// Sets the date mask and no edit format, so numerico() does not count the field as a number.
// validaPromocao compares the edit's text with this same mask to tell an untouched box from a
// half-typed date, so the two masks must stay equal.
ui::Controle data(const char* nome, const QString& rotulo, const char* campo) {
    ui::FormatoCampo f;
    f.mascara = QStringLiteral("##/##/####");
    return ui::edit(nome, rotulo, campo, 90).comFormato(f);
}
// The check boxes work on text values: "2" is ticked and "1" is not, as the defaults in
// novoRegistro and the tests in pesos and valida rely on.
ui::Controle simNao(const char* nome, const QString& rotulo, const char* campo) {
    return ui::check(nome, rotulo, campo);
}

// The table is built at the first call and shared from then on by every window, so it must not be
// altered; montaPaginas copies an entry before changing its price mask. The order of the pages
// gives the order of creation and that of the fields gives the cells, filled three to a row by
// coloca. The tabs' final order comes from ordenaAbas.
const std::vector<PaginaProduto>& paginas() {
    static const std::vector<PaginaProduto> p{
        {"tsinformacoes_gerais",
         QStringLiteral(" Informações Gerais "),
         {numero("edtestoque", QStringLiteral("Estoque"), "ESTOQUE", 3),
          numero("edtestoque_empenhado", QStringLiteral("Empenhado"), "ESTOQUE_EMPENHADO", 3),
          numero("edtestoque_minimo", QStringLiteral("Estoque Mínimo"), "ESTOQUE_MINIMO", 3),
          numero("edtestoque_maximo", QStringLiteral("Estoque Máximo"), "ESTOQUE_MAXIMO", 3),
          ui::combo("cbprioridade_compra", QStringLiteral("Prioridade Compra"), "PRIORIDADE_COMPRA", 110,
                    {QStringLiteral("Semanal"), QStringLiteral("Quinzenal"), QStringLiteral("Mensal"),
                     QStringLiteral("Trimestral"), QStringLiteral("Nenhuma")}),
          numero("edfator_conversao", QStringLiteral("Fator de Conversão"), "FATOR_CONVERSAO", 3),
          numero("edtcusto_medio", QStringLiteral("Custo Médio"), "CUSTO_MEDIO", 3),
          numero("edtpreco_custo", QStringLiteral("Preço Custo"), "PRECO_CUSTO", 4),
          numero("edtpercentual_lucro", QStringLiteral("% Lucro"), "PERCENTUAL_LUCRO", 2),
          numero("edtmarkup", QStringLiteral("% Markup"), "MARKUP", 2),
          numero("edtpreco_venda", QStringLiteral("Preço Venda"), "PRECO_VENDA", 2),
          numero("edtpercentual_intervalo", QStringLiteral("% Intervalo"), "PERCENTUAL_INTERVALO", 2),
          numero("edtpreco_minimo", QStringLiteral("Preço Mín."), "PRECO_VENDA_MINIMO", 2),
          numero("edtpreco_maximo", QStringLiteral("Preço Máx."), "PRECO_VENDA_MAXIMO", 2),
          numero("edtpreco_promocao", QStringLiteral("R$ Promoção"), "PRECO_PROMOCAO", 2),
          data("edtdata_inicial_preco_promocao", QStringLiteral("Promoção De"), "DATA_INICIAL_PRECO_PROMOCAO"),
          data("edtdata_final_preco_promocao", QStringLiteral("Promoção Até"), "DATA_FINAL_PRECO_PROMOCAO"),
          numero("edtpeso_bruto", QStringLiteral("Peso Bruto"), "PESO_BRUTO", 3),
          numero("edtpeso_liquido", QStringLiteral("Peso Líquido"), "PESO_LIQUIDO", 3),
          numero("edtvolume", QStringLiteral("Volume"), "VOLUME", 5),
          numero("edtcubagem", QStringLiteral("Cubagem"), "CUBAGEM", 3),
          numero("edtpeso_embalagem", QStringLiteral("Peso Embal. (g)"), "PESO_EMBALAGEM", 3),
          numero("edtquantidade_unidade_calculo", QStringLiteral("Qtd. Un."), "QUANTIDADE_UNIDADE_CALCULO", 3),
          numero("edtpreco_unidade_calculo", QStringLiteral("Preço por Un."), "PRECO_UNIDADE_CALCULO", 4),
          ui::combo("cbtipo", QStringLiteral("Tipo"), "TIPO", 150,
                    {QStringLiteral("Produto"), QString::fromUtf8(kServico), QStringLiteral("Veículo Usado")}),
          ui::edit("edtespecificacao_tecnica", QStringLiteral("Especificação Técnica"), "ESPECIFICACAO_TECNICA", 300)
              .maiusculas()
              .maximo(100)}},
        {"tsservico",
         QStringLiteral(" Serviço "),
         {ui::edit("edtcodigo_servico", QStringLiteral("Código do Serviço"), "CODIGO_SERVICO", 80),
          ui::edit("edtsituacao_tributaria_servico", QStringLiteral("Situação Tributária"),
                   "SITUACAO_TRIBUTARIA_SERVICO", 80),
          simNao("cbtributa_municipio_prestador", QStringLiteral("Tributa Municipio Prestador"),
                 "TRIBUTA_MUNICIPIO_PRESTADOR")}},
        {"tstributacao",
         QStringLiteral(" Tributação "),
         {numero("edtaliquota_ipi", QStringLiteral("Alíquota IPI"), "ALIQUOTA_IPI", 2),
          numero("edtaliquota_icms", QStringLiteral("Alíquota Icms"), "ALIQUOTA_ICMS", 2),
          numero("edtreducao_aliquota_icms_07", QStringLiteral("Red. Icms 07%"), "REDUCAO_ALIQUOTA_ICMS_07", 2),
          numero("edtreducao_aliquota_icms_12", QStringLiteral("Red. Icms 12%"), "REDUCAO_ALIQUOTA_ICMS_12", 2),
          numero("edtreducao_aliquota_icms_17", QStringLiteral("Red. Icms 17%"), "REDUCAO_ALIQUOTA_ICMS_17", 2),
          numero("edtaliquota_importacao", QStringLiteral("Alíquota I.I."), "ALIQUOTA_IMPORTACAO", 2),
          simNao("cbpis_cofins", QStringLiteral("Pis / Cofins"), "PIS_COFINS"),
          numero("edtquantidade_unidade_consumo", QStringLiteral("Quantidade"), "QUANTIDADE_UNIDADE_CONSUMO", 3),
          ui::combo("cbtipo_indicador_calculo", QStringLiteral("Indicador de Cálculo"), "TIPO_INDICADOR_CALCULO", 130,
                    {QStringLiteral("Truncamento"), QStringLiteral("Arredondamento")},
                    {QStringLiteral("T"), QStringLiteral("A")}),
          ui::combo("cbtipo_mercadoria_manufaturada", QStringLiteral("Mercadoria Manufaturada"),
                    "TIPO_MERCADORIA_MANUFATURADA", 170,
                    {QStringLiteral("Por Terceiro"), QStringLiteral("Pelo Próprio Contribuinte")},
                    {QStringLiteral("T"), QStringLiteral("P")})}},
        {"tscombustivel",
         QStringLiteral("Combustível"),
         {ui::edit("edtcodigo_anp", QStringLiteral("Código ANP"), "CODIGO_ANP", 100).maximo(11),
          ui::edit("edtpercentual_glp", QStringLiteral("(%) Perc. GLP (Gás Liquefeito de Petróleo)"),
                   "COMBUSTIVEL_PERCENTUAL_GLP", 60),
          ui::edit("edtpercentual_gnn", QStringLiteral("(%) Perc. GNn (Gás Natural Nacional)"),
                   "COMBUSTIVEL_PERCENTUAL_GNN", 60),
          ui::edit("edtpercentual_gni", QStringLiteral("(%) Perc. GNi (Gás Natural Importado)"),
                   "COMBUSTIVEL_PERCENTUAL_GNI", 60)}},
        {"tspneus", QStringLiteral(" Pneus "), {}},
        {"tssped",
         QStringLiteral(" SPED FISCAL "),
         {ui::edit("edtcodigo_excecao_ncm", QStringLiteral("Código Exceção NCM"), "CODIGO_EXCECAO_NCM", 60).maximo(3),
          ui::combo("cbtipo_patrimonio", QStringLiteral("Tipo de Mercadoria"), "TIPO_PATRIMONIO", 130,
                    {QString(), QStringLiteral("1 = Bem"), QStringLiteral("2 = Componente")}),
          ui::edit("edttotal_parcelas_patrimonio", QStringLiteral("Total Parcelas"), "TOTAL_PARCELAS_PATRIMONIO", 60),
          ui::edit("edtfuncao_patrimonio", QStringLiteral("Descrição da Função do Bem"), "FUNCAO_PATRIMONIO", 300)
              .maiusculas()
              .maximo(100),
          ui::edit("edtvida_util_patrimonio", QStringLiteral("Vida Útil (Meses)"), "VIDA_UTIL_PATRIMONIO", 60)}},
        {"tsobservacao",
         QStringLiteral(" Observação "),
         {ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 600, 120).maiusculas().maximo(240)}},
        {"tsinformacoes_nutricionais",
         QStringLiteral(" Informações Nutricionais "),
         {ui::edit("edtinf_nut_quantidade_porcao", QStringLiteral("Porção"), "INF_NUT_QUANTIDADE_PORCAO", 60),
          numero("edtinf_nut_valor_energetico", QStringLiteral("Valor Energético"), "INF_NUT_VALOR_ENERGETICO", 2),
          numero("edtinf_nut_carboidratos", QStringLiteral("Carboidratos"), "INF_NUT_CARBOIDRATOS", 2),
          numero("edtinf_nut_proteinas", QStringLiteral("Proteínas"), "INF_NUT_PROTEINAS", 2),
          numero("edtinf_nut_gordura_total", QStringLiteral("Gorduras Totais"), "INF_NUT_GORDURA_TOTAL", 2),
          numero("edtinf_nut_sodio", QStringLiteral("Sódio"), "INF_NUT_SODIO", 2),
          ui::edit("edtinf_nut_origem", QStringLiteral("Origem"), "INF_NUT_ORIGEM", 200).maximo(30),
          ui::edit("edtinf_nut_lote", QStringLiteral("Lote"), "INF_NUT_LOTE", 200).maximo(30),
          ui::edit("edtinf_nut_resfriamento", QStringLiteral("Resfriamento"), "INF_NUT_RESFRIAMENTO", 200).maximo(50),
          ui::edit("edtinf_nut_codigo_cidasc", QStringLiteral("Código CIDASC"), "INF_NUT_CODIGO_CIDASC", 100)
              .maximo(10),
          simNao("cbcontem_gluten", QStringLiteral("Contém Glúten"), "INF_NUT_CONTEM_GLUTEN"),
          simNao("cbvenda_peso", QStringLiteral("Venda por peso"), "INF_NUT_VENDA_POR_PESO"),
          simNao("cbpesado_na_venda", QStringLiteral("Pesado na Presença do"), "INF_NUT_PESADO_NA_VENDA"),
          ui::memo("meinf_nut_informacoes_tecnicas", QStringLiteral("Informações Técnicas"),
                   "INF_NUT_INFORMACOES_TECNICAS", 500, 60),
          ui::memo("meinf_nut_conservacao", QStringLiteral("Informações de Conservação"), "INF_NUT_CONSERVACAO", 500,
                   60)}},
        {"tsparametros",
         QStringLiteral(" Parâmetros "),
         {simNao("cbcombustivel_lubrificante", QStringLiteral("Combustivel/Lubrificante"), "COMBUSTIVEL_LUBRIFICANTE"),
          simNao("cbexporta_produto_balanca", QStringLiteral("Exporta Produto p/ Balança"), "EXPORTA_PRODUTO_BALANCA"),
          simNao("cbproduto_baixo_giro", QStringLiteral("Produto de Baixo Giro"), "PRODUTO_BAIXO_GIRO"),
          simNao("cbcontrola_estoque", QStringLiteral("Controla Estoque"), "CONTROLA_ESTOQUE"),
          simNao("cbnao_exportar_frente_caixa", QStringLiteral("Não Exportar para o Frente de Caixa"),
                 "NAO_EXPORTAR_FRENTE_CAIXA"),
          simNao("cbbaixa_estoque_composicao", QStringLiteral("Baixa Estoque Composição"), "BAIXA_ESTOQUE_COMPOSICAO"),
          simNao("cbentrada_estoque_composicao", QStringLiteral("Entrada Estoque Composição"),
                 "ENTRADA_ESTOQUE_COMPOSICAO")}},
        {"tscaracteristicas2",
         QStringLiteral(" Características Complementares 2 "),
         {ui::edit("edtpalavras_chave", QStringLiteral("Palavras Chave"), "PALAVRAS_CHAVE", 400).maximo(250),
          simNao("cbfrete_gratis", QStringLiteral("Frete Grátis"), "FRETE_GRATIS"),
          ui::edit("edtposicao_pagina_produto", QStringLiteral("Posição Pagina"), "POSICAO_PAGINA", 60),
          numero("edtpercentual_desconto_boleto", QStringLiteral("% Desc. Boleto"), "PERCENTUAL_DESCONTO_BOLETO", 2),
          ui::memo("meobservacao_site", QStringLiteral("Observações do Site"), "OBSERVACAO_SITE", 500, 80)}},
    };
    return p;
}

// One code field: its edit, button, the names it brings, the page it sits on (null: header).
struct Ligacao {
    const char* edit;
    const char* botao;
    // Null leaves the field in the header above the tabs. Any other value must be the name of a
    // page in paginas(), because coloca looks it up with at(), which throws for an unknown key.
    const char* pagina;
    QString rotulo;
    // Its campo column is also the key under which montaPaginas files the finished field in
    // campos_, so two links cannot share a column.
    vinculos::Vinculo v;
    const char* objeto_nome = nullptr;  // the name box's objectName
};

Ligacao liga(const char* campo, const char* edit, const char* botao, const char* pagina, const QString& rotulo,
             const char* tabela, const char* descricao, const char* coluna, const char* consulta,
             const char* cadastro, bool empresa, int texto = 0) {
    // Fills the common part of a link; montaLigacoes then adds the exceptions. The value of texto
    // sets the edit's size in montaPaginas: 0 gives a narrow box, a positive number a wider one
    // limited to that many characters, and -1 a wider one with no limit.
    Ligacao l{edit, botao, pagina, rotulo, {}};
    l.v.campo = campo;
    // Without a description column the list stays empty, and then no name box is made and selecao
    // adds no join. The unit fields use this, since their code is already readable text.
    if (descricao) {
        l.v.descricoes = {{descricao, coluna}};
    }
    l.v.tabela = tabela;
    l.v.tela_consulta = QLatin1String(consulta);
    // A null cadastro is turned into an empty name, because QLatin1String built from a null
    // pointer would give no usable window name. The two fields that point to other products pass
    // null.
    l.v.tela_cadastro = cadastro ? QLatin1String(cadastro) : QString();
    l.v.por_empresa = empresa;
    l.v.largura_texto = texto;
    l.v.so_escolha = true;
    return l;
}

// The product window. The base class drives it through the overridden hooks: opening, new record,
// clearing, saving, deleting. The product is one row in dataSet(), its detail rows live in
// grades_, and both are written by one save call. Values from and for other windows travel in
// global variables, which are read in abertura and novoDaCompra and partly reset in done.
class Tfrmcad_produto : public forms::JanelaCadastro {
public:
    Tfrmcad_produto(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // Must come first: selecao() builds the SELECT from ligacoes_ and montaPaginas() builds
        // the edits from it.
        montaLigacoes();
        // The fields are made again at each open, so the names brought by joins and the computed
        // columns exist only after this close, new SQL and open. The hooks that run meanwhile find
        // grades_ still null and return at once.
        dataSet().close();
        provider().setSql(selecao());
        dataSet().open();

        montaPaginas();
        // The grids know nothing of this window's class; they reach the product through these
        // functions. Each one reads the row when it is called, so the answers stay right after the
        // dataset is reopened with another product.
        GradesProduto::Regras r;
        r.editavel = [this] { return emAlteracao(); };
        // Going into a grid first runs the whole product validation and posts the row. A missing
        // field therefore throws Abort here, before detail rows are typed under an incomplete
        // product.
        r.entra = [this] { validaEPosta(); };
        // Null until the provider has inserted a new product. During a save the detail rows get
        // from here the code their product has just taken.
        r.codigo_novo = [this] { return codigoTomado_; };
        r.codigo = [this] { return dataSet().fieldByName("CADASTRO").value(); };
        r.descricao = [this] { return dataSet().fieldByName("DESCRICAO").asString(); };
        r.campo = [this](const char* campo) { return dataSet().fieldByName(campo).value(); };
        // Receives the sum of the grid's lines and stores it as the product's stock. The row is
        // put in edit first when it is only being browsed, since a value cannot be set in that
        // state.
        r.estoque = [this](double total) {
            auto& ds = dataSet();
            if (ds.state() == Estado::Browse) {
                ds.edit();
            }
            ds.fieldByName("ESTOQUE").setValue(db::Value(total));
        };
        r.sai = [this](GradesProduto::Saida s) {
            mostra(s == GradesProduto::Saida::Observacao ? "meobservacao"
                   : s == GradesProduto::Saida::Inativo  ? "cbinativo"
                                                         : "edtcor_produto");
        };
        // From here on the hooks do their full work, since they take a non-null grades_ as the
        // sign that the window is built.
        grades_ = std::make_unique<GradesProduto>(this, std::move(r));
        // Order matters: these two steps add their pages to the tab widget that montaPaginas made,
        // and ordenaAbas can only place pages that already exist.
        montaGrades();
        montaUltimaCompra();
        ordenaAbas();

        // The product's provider: the code taken, the audit row (the family's), and in the same
        // transaction the rows that go with the product.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool& feito) {
            // The detail rows and the mirror row go before the handler of the base runs and before
            // the product row itself is deleted, all in the transaction of the deletion.
            if (kind == db::UpdateKind::Delete) {
                excluiAnexos(delta.oldValue("CADASTRO"));
            }
            // The handler found on the provider is wrapped, not replaced. Leaving out this call
            // would lose what the base does for each written row.
            if (antes) {
                antes(p, delta, kind, feito);
            }
            // Read after the wrapped handler, so that a code given there is the one kept. The
            // grids ask for it through codigo_novo, and aplicaAlteracoes uses it to reopen the
            // product once saved.
            if (kind == db::UpdateKind::Insert) {
                codigoTomado_ = delta.newValue("CADASTRO");
            }
        };
        // Runs for inserted and changed rows. A deletion is left out because excluiAnexos has
        // already dealt with its companion rows, and aposGravarLinha would write the mirror row
        // again.
        provider().afterUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind) {
            if (kind != db::UpdateKind::Delete) {
                aposGravarLinha(delta);
            }
        };
        ligaRegras();
        forms::GuardaAlteracoes guarda;
        guarda.pergunta_inclusao = QStringLiteral("O Sistema detectou que o Produto não foi salvo.\n\nDeseja "
                                                  "realmente sair da tela e desfazer a inclusão?");
        guarda.pergunta_alteracao = QStringLiteral("O Sistema detectou que os dados do Produto foram alterados.\n\n"
                                                   "Deseja realmente sair da tela e desfazer as alterações?");
        // Names the changes that the product's own dataset cannot show: rows in the grids, a
        // manual chosen but not yet copied, and a manual marked for deletion. Without it the
        // window could close on them without a question.
        guarda.pendentes = [this] {
            return (grades_ && grades_->pendentes()) || !manualPendente_.isEmpty() || excluiManual_;
        };
        guarda.descarta = [this] { recarregaGrades(); };
        guarda.consulta = [this] { consulta(); };
        guardaAlteracoes(std::move(guarda));
        religaTeclas();
        // aposAbrir returned early while the window was being built, so a product already read at
        // that point has its grids loaded here.
        if (existe()) {
            grades_->carrega(dataSet().fieldByName("CADASTRO").value());
        }
    }

    // The last purchase's grid goes while the rows it shows still live.
    ~Tfrmcad_produto() override { delete c("tsultima_compra"); }

protected:
    // When the base refuses access, its own value of fecha stands. Otherwise the window carries
    // out its own opening and still answers false, with fecha cleared, so it stays open but the
    // caller does not go on as for true. The switches are applied before abertura, because that
    // can focus controls and even save at once.
    bool verificaAcesso(bool& fecha) override {
        if (!forms::JanelaCadastro::verificaAcesso(fecha)) {
            return false;
        }
        aplicaChaves();
        fecha = false;
        abertura();
        return false;
    }

    void aposAbrir() override {
        if (!grades_) {
            return;  // still being built
        }
        // The fields were made anew by this open and have lost their handlers; without this call
        // the reference check and the two weighing ticks would stop working after the first
        // product.
        ligaCampos();
        auto& ds = dataSet();
        // "Alterar" right after the product was read at the opening reads the same rows.
        const db::Value codigo = existe() ? ds.fieldByName("CADASTRO").value() : db::Value();
        if (!(abrindo_ && codigo == gradesDe_)) {
            grades_->carrega(codigo);
            gradesDe_ = codigo;
        }
        // Read on each open, also when the grids were kept. The calls that follow bring tabs,
        // enabled boxes and the manual's buttons into line with the new row, and fotografa comes
        // last, when that is done.
        leUltimaCompra(codigo);
        mostraServico();
        habilitaPercentuaisGas();
        estoqueEditavel();
        mostraManual();
        fotografa();
    }

    void novoRegistro() override {
        if (!grades_) {
            return;
        }
        // The defaults are set only for a user who may save; for others the row is left as it
        // came. The calls after the block run either way, so the tabs and boxes match the row in
        // both cases.
        auto& ds = dataSet();
        if (permite_gravar_tela) {
            const auto poe = [&](const char* campo, const QString& v) { ds.fieldByName(campo).setAsString(v); };
            poe("TIPO", QStringLiteral("Produto"));
            // A company for which verifica_simples_nacional() answers true starts with the
            // PIS/COFINS box unticked ("1"), any other with it ticked ("2").
            poe("PIS_COFINS", verifica_simples_nacional() ? QStringLiteral("1") : QStringLiteral("2"));
            for (const auto& [campo, coluna] :
                 {std::pair{"TRIBUTO_PIS", "TRIBUTO_PIS_NOVO_PRODUTO"}, std::pair{"TRIBUTO_COFINS", "TRIBUTO_COFINS_NOVO_PRODUTO"}}) {
                // The company's settings may name a default PIS and COFINS tribute. They go
                // through the link's preenche and not a plain assignment, so the name box is dealt
                // with together with the code. A blank setting leaves the field as it is.
                const QString codigo = chave(coluna);
                if (!codigo.isEmpty()) {
                    ligacao(campo).preenche(db::Value(codigo));
                }
            }
            // These ticks start off. The text "1" is written out so the row holds a definite "no"
            // instead of NULL.
            for (const char* f : {"BAIXA_ESTOQUE_COMPOSICAO", "ENTRADA_ESTOQUE_COMPOSICAO", "EXPORTA_PRODUTO_BALANCA",
                                  "PRODUTO_BAIXO_GIRO", "FRETE_GRATIS", "COMBUSTIVEL_LUBRIFICANTE",
                                  "INF_NUT_CONTEM_GLUTEN", "INF_NUT_VENDA_POR_PESO", "INF_NUT_PESADO_NA_VENDA",
                                  "NAO_EXPORTAR_FRENTE_CAIXA"}) {
                poe(f, QStringLiteral("1"));
            }
            poe("CONTROLA_ESTOQUE", QStringLiteral("2"));
            poe("TRIBUTA_MUNICIPIO_PRESTADOR", QStringLiteral("2"));
            poe("PRIORIDADE_COMPRA", QStringLiteral("Nenhuma"));
            poe("TIPO_INDICADOR_CALCULO", QStringLiteral("T"));
            poe("TIPO_MERCADORIA_MANUFATURADA", QStringLiteral("T"));
            ds.fieldByName("SITUACAO_TRIBUTARIA_SERVICO").setValue(db::Value(0));
            // Neutral multipliers: with 1 a quantity stays the same. The conversion factor could
            // not stay empty anyway, since valida refuses anything that is not above zero.
            ds.fieldByName("VOLUME").setValue(db::Value(1.0));
            ds.fieldByName("FATOR_CONVERSAO").setValue(db::Value(1.0));
            // The service rate is copied from the company only when its query has that column;
            // findField returns null instead of throwing.
            if (auto* iss = dm->qryempresa.findField("ALIQUOTA_ISS")) {
                ds.fieldByName("ALIQUOTA_SERVICO").setValue(iss->value());
            }
        }
        mostraServico();
        habilitaPercentuaisGas();
        estoqueEditavel();
        mostraManual();
        fotografa();
    }

    // The base may clear the window before the grids exist, hence the test. Loading with a null
    // code empties them, and gradesDe_ is reset with them so the record of whose rows are loaded
    // stays true.
    void aoLimpar() override {
        if (grades_) {
            grades_->carrega(db::Value());
            gradesDe_ = db::Value();
            leUltimaCompra(db::Value());
        }
        // A manual waiting to be copied, a marked deletion and an agreed move of positions belong
        // to the product being left. Kept, they would be carried out on the next product saved.
        manualPendente_.clear();
        excluiManual_ = false;
        deslocaPosicao_ = false;
        descricao_produto_pesquisa.clear();
        mostra("edtcadastro");
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("pgproduto"))) {
            abas->setCurrentIndex(0);
        }
    }

    void antesGravar() override {
        // With the purchase mirror switched on, products are saved without this question, which
        // lets novoDaCompra save on its own.
        if (ligada("GRAVA_ESPELHO_XML_COMPRA")) {
            return;
        }
        // An empty text means there is nothing to ask. Answering yes moves to the barcode grid and
        // stops the save with Abort; answering no lets the save go on without a barcode.
        const QString pergunta = grades_->perguntaSemCodigoBarra();
        if (!pergunta.isEmpty() && mostra_confirmacao(pergunta)) {
            grades_->focaCodigoBarra();
            throw Abort();
        }
    }

    // Kept now because exclui needs the code after the deletion has committed, to remove the
    // manual's file, and the row is gone by then.
    void antesExcluir() override { codigoExcluido_ = dataSet().fieldByName("CADASTRO").asInteger(); }
    // Only notes that the next aplicaAlteracoes is a deletion. The dependent rows are removed
    // later, by the provider's handler, so they share the deletion's transaction.
    void excluiDependentes() override { excluindo_ = true; }

    bool aplicaAlteracoes() override {
        // The base uses the same hook for saves and deletions; the flag set in excluiDependentes
        // tells them apart.
        if (excluindo_) {
            return exclui();
        }
        // No other workstation may hold the row while it is written.
        bloqueia();
        libera();
        grades_->cancelaLinhas();
        // Everything is handed to a single save call, so product and details stand or fall
        // together. The product is first in the list because the rows of the grids need the code
        // it takes.
        std::vector<db::ClientDataSet*> todos{&dataSet()};
        for (auto* l : grades_->gravacao()) {
            todos.push_back(l);
        }
        bool algum = false;
        for (auto* l : todos) {
            algum = algum || (l->active() && l->changeCount() > 0);
        }
        // Nothing changed counts as success, and it returns before the digest check, the manual
        // and the closing of a purchase window.
        if (!algum) {
            return true;
        }
        // Cleared so that, after the save, a null here means that an existing product was updated
        // and not that a new one was inserted.
        codigoTomado_ = db::Value();
        registros_hash.clear();
        const int mostrado = dataSet().fieldByName("CADASTRO").asInteger();
        // An existing product has its digest checked before it is overwritten. A new one has none
        // yet, so the list stays empty, and aposGravarLinha reads that emptiness as "add the entry
        // under the code just taken".
        if (situacao_registro() == 0 && mostrado > 0) {
            registros_hash.push_back(entradaHash(mostrado));
            verifica_hash_registros(dm->Firebird);
        }
        const bool ok = salva_alteracoes(dm->Firebird, todos);
        // The grids learn the outcome before anything else happens, whether the save went through
        // or failed.
        grades_->concluiGravacao(ok);
        // Opened for a purchase item, the window closes with OK once the save was tried.
        if (modoCompra()) {
            // Posted to the event loop so that the window closes after this call and its callers
            // have returned. By then it may already be closed, hence the visibility test.
            QTimer::singleShot(0, this, [this] {
                if (isVisible()) {
                    done(QDialog::Accepted);
                }
            });
        }
        // After a failed save the views of the grids are redrawn from their datasets, and the
        // product stays on screen for another try. None of the steps below, such as copying the
        // manual, is reached.
        if (!ok) {
            for (auto* l : grades_->gravacao()) {
                ui::FonteDados::avisaMudanca(*l);
            }
            return false;
        }
        // A new product that took code 120 gives 120 here; an update leaves codigoTomado_ null,
        // and the code shown before the save is used.
        const int codigo = codigoTomado_.isNull() ? mostrado : codigoTomado_.asInteger();
        // Done after the save has succeeded, because the file's name depends on the final code and
        // a file cannot be rolled back with the transaction.
        concluiManual(codigo);
        codigo_produto_encontrado = QString::number(codigo);
        // Hands the window that opened this one a text to go with the code: the reference when the
        // company trades by reference and the user's lookup filters by it, otherwise the
        // description. It must be read before the row is replaced below.
        texto_auxiliar_produto_2 = dataSet().fieldByName(ligada("USA_REFERENCIA_COMPRA_VENDA") &&
                                                                 chaveUsuario("FILTRO_CONS_PRODUTO") ==
                                                                     QStringLiteral("Referência do Produto")
                                                             ? "REFERENCIA"
                                                             : "DESCRICAO")
                                       .asString();
        // The window shows the product as stored, under the code it took.
        codigo_registro_atual = codigo;
        navega_registro(dm->Firebird, {}, empresa_atual, QString::number(codigo), dataSet());
        ui::FonteDados::avisaMudanca(dataSet());
        // Both settings must hold "1"; a blank one does not count. In that case, and outside
        // purchase mode, the window stays open and is cleared for the next product. The clearing
        // is deferred, because it would replace the row while the save is still using it.
        if (chave("GRAVA_ESPELHO_XML_COMPRA") == QLatin1String("1") &&
            chave("FECHA_CAD_PRODUTO_AUTOMATICO") == QLatin1String("1") && !modoCompra()) {
            mostra_mensagem(QStringLiteral("Produto gravado com sucesso!"));
            QTimer::singleShot(0, this, [this] { executa([this] { btnlimparClick(); }); });
        }
        return true;
    }

    // Checks run in a fixed order and the first failure shows its message, focuses the control and
    // throws Abort, so the user meets one problem at a time. Besides the save, it runs on entering
    // a grid, on choosing a manual and when duplicating. Its last part writes to the row, so it is
    // more than a check.
    void valida() override {
        auto& ds = dataSet();
        // The row is put in edit only when saving is allowed and the save button is enabled. A
        // product that is just being viewed stays in browse, and the final part of this method is
        // then skipped.
        if (ds.state() == Estado::Browse && permite_gravar_tela && botao("btngravar")->isEnabled()) {
            ds.edit();
        }
        const auto texto = [&](const char* campo) { return ds.fieldByName(campo).asString().trimmed(); };
        const auto num = [&](const char* campo) { return ds.fieldByName(campo).asFloat(); };
        // Does not return: it throws after focusing. The code below counts on that, since each
        // rule assumes that the ones before it passed.
        const auto foca = [&](const char* nome) {
            mostra(nome);
            throw Abort();
        };
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(texto(campo), rotulo)) {
                foca(nome);
            }
        };
        const auto recusa = [&](const QString& mensagem, const char* nome) {
            mostra_mensagem(mensagem);
            foca(nome);
        };
        exige("DESCRICAO", "edtdescricao", QStringLiteral("Descrição do Produto"));
        exige("UNIDADE", "edtunidade", QStringLiteral("Unidade do Produto"));
        exige("SUBGRUPO_PRODUTO", "edtsubgrupo_produto", QStringLiteral("SubGrupo do Produto"));
        // Written as !(x > 0) so that a value that is not a number is refused together with zero
        // and negatives.
        if (!(num("FATOR_CONVERSAO") > 0)) {
            recusa(QStringLiteral("O fator de conversão deve ser maior que zero. Preencha com 1 caso não queira converter "
                                  "a quantidade na tela de nota fiscal de compra."),
                   "edfator_conversao");
        }
        // Unit and quantity of consumption go in pairs. Both blank is accepted; filling either one
        // makes the other compulsory.
        if (ligada("USA_UNIDADE_CONSUMO_PRODUTO") &&
            (!texto("UNIDADE_CONSUMO").isEmpty() || num("QUANTIDADE_UNIDADE_CONSUMO") > 0)) {
            exige("UNIDADE_CONSUMO", "edtunidade_consumo", QStringLiteral("Unidade de Consumo do Produto"));
            if (!(num("QUANTIDADE_UNIDADE_CONSUMO") > 0)) {
                recusa(QStringLiteral("Quantidade da Unidade de Consumo não Informado. Verifique..."),
                       "edtquantidade_unidade_consumo");
            }
        }
        exige("TRIBUTO_ICMS", "edttributo_icms", QStringLiteral("Tributo de ICMS do Produto"));
        // Takes the two digits after the first one. novoDaCompra builds this code as origin
        // followed by CST, so "060" gives "60" and "041" gives "41"; the rules below look at the
        // CST alone.
        const QString cst = texto("TRIBUTO_ICMS").mid(1, 2);
        const QString tipo = texto("TIPO");
        if (tipo == QLatin1String("Produto") || tipo == QStringLiteral("Veículo Usado")) {
            // For goods, these CSTs need a rate, and it must be exactly 7, 12, 17 or 25; with
            // "000" a rate of 18 is refused. Comparing doubles with != is sound here because whole
            // numbers of this size are represented exactly.
            if (QStringList{"00", "10", "20", "70"}.contains(cst)) {
                const double aliquota = num("ALIQUOTA_ICMS");
                if (!(aliquota > 0)) {
                    recusa(QStringLiteral("Alíquota de Icms do Produto não Informado. Verifique..."), "edtaliquota_icms");
                }
                if (aliquota != 7 && aliquota != 12 && aliquota != 17 && aliquota != 25) {
                    recusa(QStringLiteral("Alíquota de Icms do Produto Inválido. Verifique..."), "edtaliquota_icms");
                }
            }
        } else if (tipo == QString::fromUtf8(kServico) && cst != QLatin1String("41")) {
            // Reached for services whose CST is not 41, whatever the first digit of the tribute
            // is.
            recusa(QStringLiteral("Utilize o Tributo de ICMS 041 para Prestação de Serviço. Verifique..."),
                   "edttributo_icms");
        }
        // A code that is not in the table is not "inactive" and passes this test. The line after
        // it refuses a blank code.
        if (ncm(texto("CLASSIFICACAO_FISCAL")).inativo) {
            recusa(QStringLiteral("A Classificação Fiscal selecionada se encontra Inativa. Verifique..."),
                   "edtclassificacao_fiscal");
        }
        exige("CLASSIFICACAO_FISCAL", "edtclassificacao_fiscal", QStringLiteral("Classificação Fiscal do Produto"));
        // Three cases by CST: "060" requires a CEST, "000" must not have one, and "090" is
        // accepted with or without it.
        if (QStringList{"10", "30", "60", "70"}.contains(cst)) {
            exige("CEST", "edtcest", QStringLiteral("CEST do Produto"));
        } else if (cst != QLatin1String("90") && !texto("CEST").isEmpty()) {
            ui::MessageRequest m;
            m.kind = QStringLiteral("Atenção Exclusão");
            m.text = QStringLiteral("CEST do Produto informado. O CEST somente deve ser usado em produtos com Substituição "
                                    "Tributária...");
            ui::messageDriver().present(m);
            foca("edtcest");
        }
        for (const auto& [campo, nome, mensagem] :
             {std::tuple{"CUSTO_MEDIO", "edtcusto_medio", "Custo Médio do Produto Negativo. Verifique..."},
              std::tuple{"PRECO_CUSTO", "edtpreco_custo", "Preço de Custo do Produto Negativo. Verifique..."},
              std::tuple{"PRECO_VENDA", "edtpreco_venda", "Preço de Venda do Produto Negativo. Verifique..."},
              std::tuple{"PRECO_PROMOCAO", "edtpreco_promocao", "Preço de Promoção do Produto Negativo. Verifique..."}}) {
            // Only negative values are refused, so a product may be saved with zero cost or price.
            if (num(campo) < 0) {
                recusa(QString::fromUtf8(mensagem), nome);
            }
        }
        validaPromocao();
        if (ligada("GERA_SPED_FISCAL")) {
            // With the purchase mirror switched on, PIS and COFINS are not demanded, in line with
            // novoDaCompra, which leaves both unfilled from the item in that mode.
            if (!ligada("GRAVA_ESPELHO_XML_COMPRA")) {
                exige("TRIBUTO_PIS", "edttributo_pis", QStringLiteral("Tributo PIS do Produto"));
                exige("TRIBUTO_COFINS", "edttributo_cofins", QStringLiteral("Tributo COFINS do Produto"));
            }
            exige("TIPO_ITEM_PRODUTO", "edttipo_item_produto", QStringLiteral("Tipo do Item do Produto"));
            // Item type 8 is the one that brings in the asset rules. Every such item needs its
            // kind, an account and a number of instalments; a component also needs the main asset
            // it belongs to, while a main asset needs a cost centre and a description of its
            // function.
            if (ds.fieldByName("TIPO_ITEM_PRODUTO").asInteger() == 8) {
                exige("TIPO_PATRIMONIO", "cbtipo_patrimonio", QStringLiteral("Tipo de Mercadoria"));
                const bool componente = texto("TIPO_PATRIMONIO") == QLatin1String("2 = Componente");
                if (componente) {
                    exige("PATRIMONIO_PRINCIPAL", "edtpatrimonio_principal", QStringLiteral("Bem Principal do Componente"));
                }
                exige("PLANO_CONTAS_PATRIMONIO", "edtplano_contas_patrimonio", QStringLiteral("Plano de Contas"));
                if (verifica_valor_nao_informado(QStringLiteral("Total das Parcelas"),
                                                 num("TOTAL_PARCELAS_PATRIMONIO"))) {
                    foca("edttotal_parcelas_patrimonio");
                }
                if (texto("TIPO_PATRIMONIO") == QLatin1String("1 = Bem")) {
                    exige("CENTRO_CUSTO_PATRIMONIO", "edtcentro_custo_patrimonio", QStringLiteral("Centro de Custo"));
                    exige("FUNCAO_PATRIMONIO", "edtfuncao_patrimonio", QStringLiteral("Descrição da Função do Bem"));
                }
            }
        }
        // Ticking the fuel box makes the ANP code compulsory, even when the company's switch keeps
        // the fuel tab hidden.
        if (texto("COMBUSTIVEL_LUBRIFICANTE") == QLatin1String("2")) {
            exige("CODIGO_ANP", "edtcodigo_anp", QStringLiteral("Código ANP"));
        }
        // The post step: blank codes stored as NULL, the NCM's tax burden, reviewed for SPED.
        if (ds.state() == Estado::Edit || ds.state() == Estado::Insert) {
            // These columns hold codes of other tables, so a blank text would count as a code.
            // Clearing the field stores "no code" instead.
            for (const char* f : {"CLASSIFICACAO_FISCAL", "LISTA_SERVICO", "CFOP_ENTRADA", "CFOP_SAIDA"}) {
                if (texto(f).isEmpty()) {
                    ds.fieldByName(f).clear();
                }
            }
            // The product holds a copy of the two tax rates. Reading the NCM again at each
            // validation brings that copy up to date, even when the user did not touch the
            // classification. A blank code gives null rates.
            const Ncm n = ncm(texto("CLASSIFICACAO_FISCAL"));
            ds.fieldByName("ALIQUOTA_IMPOSTO_NACIONAL").setValue(n.nacional);
            ds.fieldByName("ALIQUOTA_IMPOSTO_IMPORTACAO").setValue(n.importacao);
            ds.fieldByName("ACERTO_CADASTRO").setAsString(QStringLiteral("2"));
        }
    }

    // Sees events of many widgets, so it first makes sure that the target lies inside this window.
    // The window's own keys are tried before the base gets the event; focus changes feed the price
    // rules through entrou and saiu.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* w = qobject_cast<QWidget*>(alvo);
            if (w && w->window() == this && isAncestorOf(w) && teclaProduto(w, static_cast<QKeyEvent*>(evento))) {
                return true;
            }
        }
        auto* w = qobject_cast<QWidget*>(alvo);
        const bool daqui = w && w->window() == this && isAncestorOf(w);
        if (daqui && evento->type() == QEvent::FocusIn) {
            entrou(alvo);
        } else if (daqui && evento->type() == QEvent::FocusOut && isVisible()) {
            // Switching to another program or opening a popup, such as a combo's list, takes the
            // focus away without the user having left the field, so no rule runs for it.
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                // Leaving the code as shown finds nothing new (and keeps a product open for change).
                if (alvo == edtcadastro() && edtcadastro()->text().trimmed() == QString::number(codigoMostrado())) {
                    // Goes past the base of registrations straight to the plain window, since its
                    // handler would treat leaving the code as a search. The comparison is on text:
                    // with product 25 shown, "25" counts as unchanged while "025" is handled as a
                    // new entry.
                    return ui::Janela::eventFilter(alvo, evento);
                }
                executa([this, alvo] { saiu(alvo); });
            }
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

    // Closing with OK goes through without a question; any other way asks first when there are
    // changes, and a refusal leaves the window open and the globals untouched.
    void done(int resultado) override {
        if (isVisible() && resultado != QDialog::Accepted && !podeDescartar()) {
            return;
        }
        descricao_produto_pesquisa.clear();
        // The globals that tell the window how to open are cleared on the way out. A product left
        // selected here would be opened again by abertura the next time.
        produto_selecionado = 0;
        edicao_produto_xml = false;
        forms::JanelaCadastro::done(resultado);
    }

public:
    // Valid once the constructor has finished; lista_produto uses it to reach the detail rows from
    // outside the class.
    GradesProduto& grades() { return *grades_; }

private:
    // --- layout -----------------------------------------------------------------------------

    QPushButton* botao(const char* nome) const { return findChild<QPushButton*>(QLatin1String(nome)); }
    // Short lookup by objectName. It may give null, so mostra and mostraAba test it. Callers that
    // use the result directly rely on the control having been created in the constructor.
    QWidget* c(const char* nome) const { return controle(QLatin1String(nome)); }

    // Brings the pages holding the control to the front and focuses it.
    void mostra(const char* nome) {
        if (QWidget* w = c(nome)) {
            pessoa::mostra_controle(w);
        }
    }

    // Throws if the column has no link. The entries appear in montaPaginas, so it cannot be used
    // before that.
    vinculos::CampoVinculo& ligacao(const char* campo) { return *campos_.at(campo); }

    void montaPaginas() {
        // The pages are made in a first pass and filled in a second, so that any field can be
        // placed by page name. Simple fields take the cells first, the code fields come after
        // them, and the header and the tabs are added to the form at the end.
        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pgproduto"));
        for (const auto& p : paginas()) {
            auto* w = new QWidget;
            w->setObjectName(QLatin1String(p.nome));
            abas->addTab(w, p.titulo);
            grades_pagina_[p.nome] = new QGridLayout(w);
        }
        // Sale and promotion prices show the company's sale-price decimals.
        const QString mascaraVenda = obtem_mascara_preco_venda(chave("QTDE_CASA_DECIMAL_PRECO_VENDA"));
        for (const auto& p : paginas()) {
            for (const auto& campo : p.campos) {
                // A control that exists already is not made twice, but it still gets its place on
                // the page.
                if (!c(campo.nome.toLatin1().constData())) {
                    if (!mascaraVenda.isEmpty() && (campo.nome == QLatin1String("edtpreco_venda") ||
                                                    campo.nome == QLatin1String("edtpreco_promocao"))) {
                        ui::Controle preco = campo;
                        // The thousands separator is added for display only: a mask "0.000" is
                        // shown as ",0.000" and edited as "0.000". The change is made on a copy
                        // because paginas() is shared and constant.
                        preco.formato.exibicao = QLatin1Char(',') + mascaraVenda;
                        preco.formato.edicao = mascaraVenda;
                        formulario().adiciona(preco);
                    } else {
                        formulario().adiciona(campo);
                    }
                }
                coloca(p.nome, campo.nome, nullptr);
            }
        }
        // The header's fields stay above the pages; each code field gets its line.
        for (auto& l : ligacoes_) {
            auto* linha = new QHBoxLayout;
            QWidget* edit = c(l.edit);
            // The edit is made here unless the form already has one of that name. A negative width
            // means a wide box without a length limit, hence the separate test for a positive
            // value.
            if (!edit) {
                edit = formulario().adiciona(ui::edit(l.edit, l.rotulo, l.v.campo, l.v.largura_texto ? 90 : 70)
                                                 .maximo(l.v.largura_texto > 0 ? l.v.largura_texto : 0));
            }
            linha->addWidget(edit);
            auto* b = new QToolButton(this);
            b->setObjectName(QLatin1String(l.botao));
            b->setToolTip(QStringLiteral("Consulta"));
            b->setText(QStringLiteral("..."));
            // The button takes no focus, so keyboard movement passes over it and a click does not
            // make the edit lose its focus first.
            b->setFocusPolicy(Qt::NoFocus);
            linha->addWidget(b);
            for (const auto& d : l.v.descricoes) {
                // The name box is called after its column: DESCRICAO_FAMILIA becomes
                // "edtdescricao_familia". aplicaChaves hides that box by this name, so the rule
                // for building it must not change alone.
                const QString nome = QStringLiteral("edt") + QString::fromLatin1(d.campo).toLower();
                QWidget* w = formulario().adiciona(ui::edit(nome.toLatin1().constData(), QString(), d.campo, 260), linha);
                // The name belongs to the other registration, so it is shown read-only, without a
                // label and outside the keyboard path.
                formulario().ligacao(nome)->defineSomenteLeitura(true);
                if (auto* r = formulario().rotulo(nome)) {
                    r->hide();
                }
                w->setFocusPolicy(Qt::NoFocus);
            }
            std::function<bool()> editavel = [this] { return emAlteracao(); };
            // Ties edit, button and row together. The last argument is asked each time, so the
            // same object serves viewing and changing. The cast needs the edit to be a QLineEdit.
            auto* campo = new vinculos::CampoVinculo(this, static_cast<QLineEdit*>(edit), b, dataSet(), l.v,
                                                     std::move(editavel));
            campos_[l.v.campo] = campo;
            if (l.pagina) {
                coloca(l.pagina, QLatin1String(l.edit), linha);
            } else {
                auto* caixa = new QVBoxLayout;
                if (auto* r = formulario().rotulo(QLatin1String(l.edit))) {
                    caixa->addWidget(r);
                }
                caixa->addLayout(linha);
                formulario().layout()->addLayout(caixa);
            }
        }
        // Shown, not stored.
        for (const auto& [nome, rotulo, campo] :
             {std::tuple{"edtestoque_disponivel", "Disponível", "ESTOQUE_DISPONIVEL"},
              std::tuple{"edtdata_alteracao_preco", "Alt. Preço Venda", "DATA_ALTERACAO_PRECO"}}) {
            // Both columns are computed by the SELECT and do not exist in the product's table, so
            // the edits are made read-only.
            formulario().adiciona(ui::edit(nome, QString::fromUtf8(rotulo), campo, 90));
            formulario().ligacao(QLatin1String(nome))->defineSomenteLeitura(true);
            coloca("tsinformacoes_gerais", QLatin1String(nome), nullptr);
        }
        auto* manual = new QHBoxLayout;
        for (const auto& [nome, texto] : {std::pair{"btnadicionar_manual", "Adicionar Manual"},
                                          std::pair{"btnexcluir_manual", "Excluir Manual"}}) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            b->setObjectName(QLatin1String(nome));
            // In a dialog, push buttons are automatic default buttons unless told otherwise, and
            // Enter could then press one of these while the user is walking through the fields.
            b->setAutoDefault(false);
            manual->addWidget(b);
        }
        // Row 20 keeps the two buttons below the cells that coloca hands out. At three cells a
        // row, that holds as long as the page has no more than 60 fields.
        grades_pagina_["tscaracteristicas2"]->addLayout(manual, 20, 0, 1, 2);
        auto* cabecalho = new QHBoxLayout;
        for (const auto& [nome, texto] : {std::pair{"lblcodigo_barra", "Pressione F12 p/ Consultar o Código de Barra"},
                                          std::pair{"lblhistorico", "Histórico do Produto ( F11 )"},
                                          std::pair{"lblduplicar", "Duplicar Registro ( Ctrl + F12 )"}}) {
            auto* r = new QLabel(QString::fromUtf8(texto), this);
            r->setObjectName(QLatin1String(nome));
            r->installEventFilter(this);
            cabecalho->addWidget(r);
        }
        formulario().layout()->addLayout(cabecalho);
        formulario().layout()->addWidget(abas);
    }

    // Puts a control (with its label) or a line into its page's next cell.
    void coloca(const char* pagina, const QString& nome, QHBoxLayout* linha) {
        QGridLayout* g = grades_pagina_.at(pagina);
        // A reference into the map: the counter starts at 0 on the first use of a page and the
        // increment at the end is kept for the next call.
        int& n = celulas_[pagina];
        auto* caixa = new QVBoxLayout;
        if (auto* r = formulario().rotulo(nome); r && !linha) {
            caixa->addWidget(r);
        } else if (r && linha) {
            caixa->addWidget(r);
        }
        if (linha) {
            caixa->addLayout(linha);
        } else {
            caixa->addWidget(controle(nome));
        }
        constexpr int kColunas = 3;
        // Cells run from left to right: with three columns, n = 4 lands in row 1, column 1.
        g->addLayout(caixa, n / kColunas, n % kColunas);
        ++n;
    }

    // Pages that grades_ does not provide are skipped. A page the company does not use is still
    // added and only its tab is hidden, so it can be found by name and put in order like the
    // others.
    void montaGrades() {
        auto* abas = findChild<QTabWidget*>(QStringLiteral("pgproduto"));
        using P = GradesProduto::Pagina;
        for (P p : {P::CodigoBarra, P::Composicao, P::GradeFornecedor, P::Foto, P::Variacao, P::Caracteristicas,
                    P::PrecoQuantidade}) {
            QWidget* w = grades_->pagina(p);
            if (!w) {
                continue;
            }
            abas->addTab(w, grades_->titulo(p));
            abas->setTabVisible(abas->indexOf(w), grades_->paginaVisivel(p));
        }
        // The sale price again under the discount steps, so their prices can be tried there.
        if (QWidget* pagina = grades_->pagina(P::PrecoQuantidade)) {
            auto* linha = new QHBoxLayout;
            // A second edit on the same PRECO_VENDA column, with four decimals. entrou, saiu and
            // recalcula know both names, because leaving this one has to reprice the discount
            // steps in its own way.
            formulario().adiciona(numero("edtpreco_venda2", QStringLiteral("Preço Venda"), "PRECO_VENDA", 4), linha);
            linha->addStretch();
            static_cast<QBoxLayout*>(pagina->layout())->addLayout(linha);
        }
        // Always computed from the sale price: shown, never typed.
        formulario().ligacao(QStringLiteral("edtpreco_unidade_calculo"))->defineSomenteLeitura(true);
    }

    // The grids' pages stand among the window's own pages in the one order users know.
    void ordenaAbas() {
        using P = GradesProduto::Pagina;
        auto* abas = findChild<QTabWidget*>(QStringLiteral("pgproduto"));
        const auto grade = [this](P p) { return grades_->pagina(p); };
        const QWidget* ordem[] = {c("tsinformacoes_gerais"), c("tsservico"), c("tstributacao"), c("tscombustivel"),
                                  c("tspneus"), c("tssped"), grade(P::CodigoBarra), grade(P::Composicao),
                                  grade(P::GradeFornecedor), c("tsobservacao"), c("tsinformacoes_nutricionais"),
                                  grade(P::Foto), c("tsultima_compra"), c("tsparametros"), grade(P::Variacao),
                                  grade(P::Caracteristicas), c("tscaracteristicas2"), grade(P::PrecoQuantidade)};
        // Moves each page to the next free position from the left. The counter advances only for
        // pages that are present, so a missing one leaves no gap. Moving a tab in the bar moves
        // its page too, so what follows keeps finding pages by widget and not by index.
        int destino = 0;
        for (const QWidget* w : ordem) {
            const int i = w ? abas->indexOf(const_cast<QWidget*>(w)) : -1;
            if (i >= 0) {
                abas->tabBar()->moveTab(i, destino++);
            }
        }
    }

    // The last purchase of the product: its invoice with the product's lines on it summed, read
    // with the product; its receipt date is also shown beside the costs.
    void montaUltimaCompra() {
        ultimaCompraFonte_ = std::make_unique<db::Provider>(dm->Firebird, "MOV_NOTA_FISCAL_COMPRA");
        // A row without an invoice number is filtered out, so an empty result means that the
        // product has no last purchase; leUltimaCompra depends on that.
        ultimaCompraFonte_->setSql(
            "SELECT NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, FORNECEDOR, NOME_FORNECEDOR, QUANTIDADE, VALOR, "
            "TOTAL, VALOR_DESPESA_RATEADO, VALOR_CONHEC_FRETE_RATEADO, VALOR_FRETE_RATEADO, "
            "VALOR_DESCONTO_PRODUTO_RATEADO, VALOR_SUBSTITUICAO_RATEADO, VALOR_IPI_RATEADO, "
            "VALOR_DESCONTO_NOTA_RATEADO, PRECO_CUSTO, CUSTO_MEDIO FROM PRO_HIST_NOTA_FISCAL_COMPRA("
            "'Informacao Ultima Compra', :EMPRESA, NULL, :PRODUTO) WHERE NUMERO IS NOT NULL");
        ultimaCompra_.setProvider(ultimaCompraFonte_.get());
        auto* abas = findChild<QTabWidget*>(QStringLiteral("pgproduto"));
        auto* pagina = new QWidget(abas);
        pagina->setObjectName(QStringLiteral("tsultima_compra"));
        auto* caixa = new QVBoxLayout(pagina);
        auto* grade = new QTableView(pagina);
        grade->setObjectName(QStringLiteral("dbultima_compra"));
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        caixa->addWidget(grade);
        const QString tres = QStringLiteral(",0.000");
        std::vector<ui::ColunaGrade> colunas{{"NUMERO", QStringLiteral("Número"), {}, true},
                                             {"NUMERO_NOTA_FISCAL", QStringLiteral("Nº Nota Fiscal"), {}, true},
                                             {"EMISSAO", QStringLiteral("Data Emissão"), {}, true},
                                             {"RECEBIMENTO", QStringLiteral("Recebimento"), {}, true},
                                             {"FORNECEDOR", QStringLiteral("Fornecedor"), {}, true},
                                             {"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor"), {}, true},
                                             {"QUANTIDADE", QStringLiteral("Quantidade"), tres, true},
                                             {"VALOR", QStringLiteral("Preço Compra"), tres, true},
                                             {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true}};
        for (const auto& [campo, titulo] :
             {std::pair{"VALOR_DESPESA_RATEADO", "Despesa"}, std::pair{"VALOR_CONHEC_FRETE_RATEADO", "Conhec. Frete"},
              std::pair{"VALOR_FRETE_RATEADO", "Frete"}, std::pair{"VALOR_DESCONTO_PRODUTO_RATEADO", "Desc. Produto"},
              std::pair{"VALOR_SUBSTITUICAO_RATEADO", "Subs. Trib."}, std::pair{"VALOR_IPI_RATEADO", "IPI"},
              std::pair{"VALOR_DESCONTO_NOTA_RATEADO", "Desc. Nota"}, std::pair{"PRECO_CUSTO", "Preço Custo"},
              std::pair{"CUSTO_MEDIO", "Custo Médio"}}) {
            colunas.push_back({campo, QString::fromUtf8(titulo), tres, true});
        }
        // The model belongs to the grid and reads ultimaCompra_, a member of this window. That is
        // why the destructor deletes the page first: the base would destroy it only after the
        // members are gone.
        ultimaCompraModelo_ = new ui::ModeloGrade(ultimaCompra_, grade);
        ultimaCompraModelo_->defineColunas(std::move(colunas));
        ui::ligaGrade(grade, ultimaCompraModelo_);
        abas->insertTab(abas->indexOf(c("tsparametros")), pagina, QStringLiteral(" Informações da Última Compra "));
        auto* linha = new QHBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Última Compra"), this);
        rotulo->setObjectName(QStringLiteral("lblultima_compra"));
        auto* recebimento = new QLineEdit(this);
        recebimento->setObjectName(QStringLiteral("edtultima_compra"));
        recebimento->setReadOnly(true);
        recebimento->setFixedWidth(90);
        linha->addWidget(rotulo);
        linha->addWidget(recebimento);
        // The read-only box for the receipt date has no column in the product row; leUltimaCompra
        // writes its text directly.
        coloca("tsinformacoes_gerais", QStringLiteral("edtultima_compra"), linha);
    }

    // A user who may not see purchase costs sees no last purchase.
    bool mostraUltimaCompra() const { return chaveUsuario("CONSULTA_PRECO_CUSTO_PRODUTO") != QLatin1String("1"); }

    void leUltimaCompra(const db::Value& codigo) {
        // The old result is closed and the date cleared before anything is decided, so a blank
        // product or a user without access never sees the purchase of the product shown before.
        // The grid's model is reloaded in every case at the end.
        ultimaCompra_.close();
        auto* recebimento = static_cast<QLineEdit*>(c("edtultima_compra"));
        recebimento->clear();
        if (!codigo.isNull() && mostraUltimaCompra()) {
            // The parameters are set while the dataset is closed, since the query reads them when
            // it opens.
            ultimaCompraFonte_->param("EMPRESA") = db::Value(empresa_atual);
            ultimaCompraFonte_->param("PRODUTO") = codigo;
            ultimaCompra_.open();
            if (!ultimaCompra_.isEmpty()) {
                recebimento->setText(ultimaCompra_.fieldByName("RECEBIMENTO").value().asDate().toString(
                    QStringLiteral("dd/MM/yyyy")));
            }
        }
        ultimaCompraModelo_->recarrega();
    }

    void mostraAba(const char* pagina, bool visivel) {
        auto* abas = findChild<QTabWidget*>(QStringLiteral("pgproduto"));
        // A page that does not exist is ignored. Hiding touches the tab and not the page, so c()
        // still finds the controls on it, and alcancavel must ask the tab whether they can be
        // reached.
        if (!abas || !c(pagina)) {
            return;
        }
        abas->setTabVisible(abas->indexOf(c(pagina)), visivel);
    }
    // Control and label are hidden together, so no caption is left standing alone. A name with no
    // control or no label is ignored.
    void mostraCampo(const char* nome, bool visivel) {
        const QString n = QLatin1String(nome);
        if (QWidget* w = controle(n)) {
            w->setVisible(visivel);
        }
        if (auto* r = formulario().rotulo(n)) {
            r->setVisible(visivel);
        }
    }

    // The company's switches and the user's settings, read once as the window is shown.
    void aplicaChaves() {
        // Cost, average cost and profit are shown only when the user's setting is "2". The markup
        // needs that and the company's own switch.
        const bool custo = chaveUsuario("CADASTRO_PRECO_CUSTO_PRODUTO") == QLatin1String("2");
        for (const char* n : {"edtcusto_medio", "edtpreco_custo", "edtpercentual_lucro"}) {
            mostraCampo(n, custo);
        }
        mostraCampo("edtmarkup", custo && ligada("USA_MARKUP_PRECO_VENDA"));
        const bool promocao = ligada("PERMITE_VENDER_PRECO_PROMOCAO");
        mostraCampo("edtpreco_promocao", promocao);
        // The validity dates need two settings: promotions allowed, and the table type that uses
        // dates. validaPromocao tests the same pair, so dates that are not shown are not demanded.
        const bool datas = promocao && chave("TIPO_TABELA_PRECO_PROMOCAO") == kPromocaoComData;
        mostraCampo("edtdata_inicial_preco_promocao", datas);
        mostraCampo("edtdata_final_preco_promocao", datas);
        mostraAba("tscombustivel", ligada("UTILIZA_COMBUSTIVEL_PRODUTO"));
        mostraAba("tspneus", ligada("UTILIZA_PNEU_PRODUTO"));
        mostraCampo("cbtipo", ligada("USA_SERVICO_NOTA_FISCAL_VENDA"));
        mostraAba("tsinformacoes_nutricionais", ligada("USA_INF_NUTRICIONAL_PRODUTO"));
        for (const char* n : {"edtfamilia_produto", "edtdescricao_familia"}) {
            mostraCampo(n, ligada("UTILIZA_FAMILIA_CAD_PRODUTO"));
        }
        // The lookup button is not one of the form's labelled controls, so mostraCampo cannot hide
        // it and it is switched here together with its edit and name.
        if (auto* b = findChild<QToolButton*>(QStringLiteral("sbfamilia_produto"))) {
            b->setVisible(ligada("UTILIZA_FAMILIA_CAD_PRODUTO"));
        }
        for (const char* n : {"edtunidade_consumo", "edtquantidade_unidade_consumo"}) {
            mostraCampo(n, ligada("USA_UNIDADE_CONSUMO_PRODUTO"));
        }
        mostraAba("tssped", ligada("GERA_SPED_FISCAL"));
        mostraAba("tsultima_compra", mostraUltimaCompra());
        for (const char* n : {"lblultima_compra", "edtultima_compra"}) {
            c(n)->setVisible(mostraUltimaCompra());
        }
        mostraAba("tscaracteristicas2", ligada("USA_INFO_COMPLEMENTAR_PRODUTOS"));
        const QString barras = chave("TIPO_CODIGO_BARRAS");
        c("lblcodigo_barra")->setVisible(barras == QLatin1String("Simples") || barras == QLatin1String("Grade"));
        // The gas shares start disabled; habilitaPercentuaisGas opens them when the product read
        // or typed has the matching ANP code.
        for (const char* n : {"edtpercentual_glp", "edtpercentual_gnn", "edtpercentual_gni"}) {
            c(n)->setEnabled(false);
        }
    }

    // --- links ------------------------------------------------------------------------------

    void montaLigacoes() {
        // Each entry starts from liga() and is then adjusted through l.back(), so an adjustment
        // must directly follow its own push_back. In the adjustments, prepara sets up the globals
        // before a lookup, le stands in for the plain read and writes the code and name itself,
        // and aceita can turn a chosen code down.
        auto& l = ligacoes_;
        // Units share one table and differ only in the column and place. They are text codes of up
        // to three characters in capitals, and show no name.
        const auto unidade = [&](const char* campo, const char* edit, const char* botao, const char* pagina,
                                 const char* rotulo) {
            l.push_back(liga(campo, edit, botao, pagina, QString::fromUtf8(rotulo), "CAD_UNIDADE_MEDIDA_PRODUTO", nullptr,
                             nullptr, "frmcons_unidade_medida_produto", "frmcad_unidade_medida_produto", true, 3));
            l.back().v.maiusculas = true;
        };
        unidade("UNIDADE", "edtunidade", "sbunidade_medida_produto", nullptr, "Un.");
        l.push_back(liga("SUBGRUPO_PRODUTO", "edtsubgrupo_produto", "sbsubgrupo_produto", nullptr,
                         QStringLiteral("SubGrupo"), "CAD_SUBGRUPO_PRODUTO", "DESCRICAO_SUBGRUPO", "DESCRICAO",
                         "frmcons_subgrupo_produto", "frmcad_subgrupo_produto", true));
        // The name shown is "group / subgroup", taken from two tables, so the plain read of one
        // description would not do.
        l.back().v.le = [this](const db::Value& codigo) { leSubgrupo(codigo); };
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("LINHA_PRODUTO", "edtlinha_produto", "sblinha_produto", nullptr, QStringLiteral("Linha"),
                         "CAD_LINHA_PRODUTO", "DESCRICAO_LINHA", "DESCRICAO", "frmcons_linha_produto",
                         "frmcad_linha_produto", true));
        l.back().v.aposGravar = [this] { especificacaoDaLinha(); };
        l.push_back(liga("FAMILIA", "edtfamilia_produto", "sbfamilia_produto", nullptr, QStringLiteral("Família"),
                         "CAD_FAMILIA", "DESCRICAO_FAMILIA", "DESCRICAO", "frmcons_familia", "frmcad_familia", false));
        l.push_back(liga("FORNECEDOR", "edtfornecedor", "sbfornecedor", nullptr, QStringLiteral("Fornecedor"),
                         "CAD_PESSOA", "NOME_FORNECEDOR", "NOME", "frmcons_pessoa", "frmcad_pessoa", false));
        l.back().v.servidor = true;
        // People of several kinds share one lookup window, steered by these flags. The others are
        // switched off one by one, so a flag left on by another window does not mix into the list
        // of suppliers.
        l.back().v.prepara = [] {
            consulta_clientes = consulta_vendedores = consulta_funcionarios = false;
            consulta_transportadoras = consulta_convenios = false;
            consulta_fornecedores = true;
        };
        // The lookup's filter is not enough, because a code can also be typed by hand; each code
        // is checked in the person's row.
        l.back().v.aceita = [this](int codigo) { return eFornecedor(codigo); };
        l.push_back(liga("TIPO_ITEM_PRODUTO", "edttipo_item_produto", "sbtipo_item_produto", nullptr,
                         QStringLiteral("Tipo do Item"), "CAD_TIPO_ITEM_PRODUTO", "DESCRICAO_TIPO_ITEM_PRODUTO",
                         "DESCRICAO", "frmcons_tipo_item_produto", "frmcad_tipo_item_produto", false));
        // Zero is a code that can be tried here, as novoDaCompra does, so "nothing chosen" needs a
        // value outside the range of codes.
        l.back().v.nada_escolhido = -1;
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("LOCALIZACAO_PRODUTO", "edtlocalizacao_produto", "sblocalizacao_produto",
                         "tsinformacoes_gerais", QStringLiteral("Prateleira"), "CAD_LOCALIZACAO_PRODUTO",
                         "DESCRICAO_LOCALIZACAO_PRODUTO", "DESCRICAO", "frmcons_localizacao_produto",
                         "frmcad_localizacao_produto", true));
        unidade("UNIDADE_CALCULO", "edtunidade_calculo", "sbunidade_calculo", "tsinformacoes_gerais", "Un. ");
        l.push_back(liga("ESTRUTURA_PRODUTO", "edtestrutura_produto", "sbestrutura_produto", "tsinformacoes_gerais",
                         QStringLiteral("Estrutura do Produto"), "CAD_ESTRUTURA_PRODUTO", "DESCRICAO_ESTRUTURA",
                         "DESCRICAO", "frmcons_estrutura_produto", "frmcad_estrutura_produto", true, -1));
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.back().v.le = [this](const db::Value& codigo) { leEstrutura(codigo.asString()); };
        l.push_back(liga("COR_PRODUTO", "edtcor_produto", "sbcor_produto", "tsinformacoes_gerais", QStringLiteral("Cor"),
                         "CAD_COR_PRODUTO", "DESCRICAO_COR_PRODUTO", "DESCRICAO", "frmcons_cor_produto",
                         "frmcad_cor_produto", true));
        l.push_back(liga("LISTA_SERVICO", "edtlista_servico", "sblista_servico", "tsservico",
                         QStringLiteral("Lista Serviço"), "CAD_LISTA_SERVICO", "DESCRICAO_LISTA_SERVICO", "DESCRICAO",
                         "frmcons_lista_servico", "frmcad_lista_servico", false, 5));
        l.back().v.descricoes.front().corte = 150;
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("CLASSIFICACAO_FISCAL", "edtclassificacao_fiscal", "sbclassificacao_fiscal", "tstributacao",
                         QStringLiteral("Classificação"), "CAD_CLASSIFICACAO_FISCAL", "DESCRICAO_CLASSIFICACAO_FISCAL",
                         "DESCRICAO", "frmcons_classificacao_fiscal_produto", "frmcad_classificacao_fiscal_produto",
                         false, 10));
        l.back().v.le = [this](const db::Value& codigo) { leNcm(codigo.asString().trimmed()); };
        // Tells the lookup whether the product is a service ("1") or not ("0"). leNcm empties the
        // global again once a code comes back.
        l.back().v.prepara = [this] {
            tipo_classificacao_consulta = dataSet().fieldByName("TIPO").asString() == QString::fromUtf8(kServico)
                                              ? QStringLiteral("1")
                                              : QStringLiteral("0");
        };
        l.push_back(liga("TRIBUTO_ICMS", "edttributo_icms", "sbtributo_icms", "tstributacao",
                         QStringLiteral("Tributo ICMS"), "CAD_TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS", "DESCRICAO",
                         "frmcons_tributo_icms", "frmcad_tributo_icms", false, 3));
        l.push_back(liga("LEGISLACAO", "edtlegislacao", "sblegislacao", "tstributacao", QStringLiteral("Legislação"),
                         "CAD_LEGISLACAO", "DESCRICAO_LEGISLACAO", "DESCRICAO", "frmcons_legislacao",
                         "frmcad_legislacao", true));
        l.back().v.descricoes.front().corte = 150;
        l.back().v.prepara = [] { filtro_relatorio.clear(); };
        l.push_back(liga("TRIBUTO_PIS", "edttributo_pis", "sbtributo_pis", "tstributacao", QStringLiteral("Tributo PIS"),
                         "CAD_TRIBUTO_PIS", "DESCRICAO_TRIBUTO_PIS", "DESCRICAO", "frmcons_tributo_pis",
                         "frmcad_tributo_pis", false, 3));
        l.push_back(liga("TRIBUTO_COFINS", "edttributo_cofins", "sbtributo_cofins", "tstributacao",
                         QStringLiteral("Tributo COFINS"), "CAD_TRIBUTO_COFINS", "DESCRICAO_TRIBUTO_COFINS", "DESCRICAO",
                         "frmcons_tributo_cofins", "frmcad_tributo_cofins", false, 3));
        unidade("UNIDADE_CONSUMO", "edtunidade_consumo", "sbunidade_consumo", "tstributacao", "UN");
        for (const auto& [campo, edit, botao, rotulo, descricao] :
             {std::tuple{"CFOP_ENTRADA", "edtnatureza_operacao_entrada", "sbcfop_entrada", "CFOP Entrada",
                         "DESCRICAO_CFOP_ENTRADA"},
              std::tuple{"CFOP_SAIDA", "edtnatureza_operacao_saida", "sbcfop_saida", "CFOP Saída",
                         "DESCRICAO_CFOP_SAIDA"}}) {
            l.push_back(liga(campo, edit, botao, "tstributacao", QString::fromUtf8(rotulo), "CAD_NATUREZA_OPERACAO",
                             descricao, "DESCRICAO", "frmcons_natureza_operacao", "frmcad_natureza_operacao", true, 8));
            // Compared as strings, since == on two char pointers would compare addresses. The
            // result is captured by value because the loop's variables are gone when the handler
            // runs.
            const bool entrada = std::string(campo) == "CFOP_ENTRADA";
            l.back().v.le = [this, entrada](const db::Value& codigo) { leCfop(codigo.asString().trimmed(), entrada); };
        }
        l.push_back(liga("CEST", "edtcest", "sbcest", "tstributacao", QStringLiteral("CEST"), "CAD_CEST",
                         "DESCRICAO_CEST", "DESCRICAO", "frmcons_cest", "frmcad_cest", false, -1));
        l.back().v.servidor = true;
        // The lookup is narrowed by the product's NCM. leCest checks the link again afterwards,
        // which also covers a code typed by hand.
        l.back().v.prepara = [this] { filtro_relatorio = dataSet().fieldByName("CLASSIFICACAO_FISCAL").asString(); };
        l.back().v.le = [this](const db::Value& codigo) { leCest(codigo.asString()); };
        l.push_back(liga("PNEU_ARO", "edtpneu_aro", "sbpneu_aro", "tspneus", QStringLiteral("Aro"), "CAD_PNEU_ARO",
                         "DESCRICAO_PNEU_ARO", "DESCRICAO", "frmcons_pneu_aro", "frmcad_pneu_aro", true));
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("PNEU_TAMANHO", "edtpneu_tamanho", "sbpneu_tamanho", "tspneus", QStringLiteral("Tamanho"),
                         "CAD_PNEU_TAMANHO", "DESCRICAO_PNEU_TAMANHO", "DESCRICAO", "frmcons_pneu_tamanho",
                         "frmcad_pneu_tamanho", true));
        // A size depends on its rim, so without a rim the lookup is stopped by Abort before it
        // opens and the focus goes to the missing field. With one, the rim's code becomes the
        // filter.
        l.back().v.prepara = [this] {
            if (dataSet().fieldByName("PNEU_ARO").asInteger() < 1) {
                mostra_mensagem(QStringLiteral("Informe o Aro do Pneu para selecionar o Tamanho."));
                mostra("edtpneu_aro");
                throw Abort();
            }
            texto_retorno.clear();
            filtro_relatorio = dataSet().fieldByName("PNEU_ARO").asString();
        };
        l.back().v.le = [this](const db::Value& codigo) { leTamanhoPneu(codigo); };
        l.push_back(liga("GENERO_ITEM_PRODUTO", "edtgenero_item_produto", "sbgenero_item_produto", "tssped",
                         QStringLiteral("Gênero do Item"), "CAD_GENERO_ITEM_PRODUTO", "DESCRICAO_GENERO_ITEM_PRODUTO",
                         "DESCRICAO", "frmcons_genero_item_produto", "frmcad_genero_item_produto", false));
        l.back().v.descricoes.front().corte = 150;
        l.back().v.nada_escolhido = -1;
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("PATRIMONIO_PRINCIPAL", "edtpatrimonio_principal", "sbpatrimonio_principal", "tssped",
                         QStringLiteral("Bem Principal"), "CAD_PRODUTO", "DESCRICAO_PATRIMONIO_PRINCIPAL", "DESCRICAO",
                         "frmcons_produto", nullptr, true));
        l.back().v.servidor = true;
        l.back().v.prepara = [] {
            texto_retorno.clear();
            filtro_relatorio.clear();
        };
        l.push_back(liga("PLANO_CONTAS_PATRIMONIO", "edtplano_contas_patrimonio", "sbplano_contas_patrimonio", "tssped",
                         QStringLiteral("Plano Contas"), "CAD_PLANO_CONTAS", "DESC_PLANO_CONTAS_PATRIMONIO",
                         "DESCRICAO", "frmcons_plano_contas", "frmcad_plano_contas", true, 15));
        l.back().v.le = [this](const db::Value& codigo) { lePlanoContas(codigo.asString().trimmed()); };
        l.push_back(liga("CENTRO_CUSTO_PATRIMONIO", "edtcentro_custo_patrimonio", "sbcentro_custo_patrimonio", "tssped",
                         QStringLiteral("Centro Custo"), "CAD_CENTRO_CUSTO", "DESC_CENTRO_CUSTO_PATRIMONIO",
                         "DESCRICAO", "frmcons_centro_custo", "frmcad_centro_custo", true));
        l.push_back(liga("OBSERVACAO_LANCAMENTO_FISCAL", "edtobservacao_fiscal", "sbobservacao_fiscal", "tsparametros",
                         QStringLiteral("Obs. Fiscal"), "CAD_OBSERVACAO_FISCAL", "DESCRICAO_OBS_FISCAL", "DESCRICAO",
                         "frmcons_observacao_lancamento_fiscal", "frmcad_observacao_lancamento_fiscal", true));
        l.back().v.prepara = [] { texto_retorno.clear(); };
        l.push_back(liga("COMPRE_JUNTO", "edtcompre_junto", "sbcompre_junto", "tscaracteristicas2",
                         QStringLiteral("Compre Junto"), "CAD_PRODUTO", "DESCRICAO_COMPRE_JUNTO", "DESCRICAO",
                         "frmcons_produto", nullptr, true));
        l.back().v.servidor = true;
    }

    // The table's columns, read once: the schema does not change while the program runs.
    static const std::vector<std::string>& colunasProduto() {
        // The static is filled by the first call, so the database must be connected by then. The
        // names are trimmed because the system table pads them with blanks, which would spoil the
        // comparisons in selecao.
        static const std::vector<std::string> colunas = [] {
            std::vector<std::string> c;
            db::Statement st(dm->Firebird,
                             "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                             "'CAD_PRODUTO' ORDER BY RDB$FIELD_POSITION");
            st.execute();
            while (st.next()) {
                c.push_back(st.field(0).asString().toStdString());
            }
            st.close();
            return c;
        }();
        return colunas;
    }

    // The read of one product: its columns (a stored name that a code brings is the joined one),
    // the names of its codes and the values shown computed.
    std::string selecao() {
        // Columns that a link supplies under the same name. They are left out of the product's own
        // list, since otherwise the result would hold two columns with one name.
        std::set<std::string> trazidos;
        for (const auto& l : ligacoes_) {
            for (const auto& d : l.v.descricoes) {
                trazidos.insert(d.campo);
            }
        }
        std::string sql = "SELECT ";
        bool primeira = true;
        for (const std::string& coluna : colunasProduto()) {
            // DESCRICAO_ESTRUTURA is the product's own copy of its node's name.
            if (trazidos.count(coluna) && coluna != "DESCRICAO_ESTRUTURA") {
                continue;
            }
            sql += (primeira ? "P." : ", P.") + coluna;
            primeira = false;
        }
        std::string juncoes =
            " LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SG ON SG.EMPRESA = P.EMPRESA AND SG.CADASTRO = P.SUBGRUPO_PRODUTO"
            " LEFT OUTER JOIN CAD_GRUPO_PRODUTO GR ON GR.EMPRESA = SG.EMPRESA AND GR.CADASTRO = SG.GRUPO_PRODUTO";
        // Joined here by hand because the text comes from two tables. In SQL a concatenation with
        // NULL is NULL, so a subgroup without its group shows no name.
        sql += ", CAST(GR.DESCRICAO || ' / ' || SG.DESCRICAO AS VARCHAR(103)) AS DESCRICAO_SUBGRUPO";
        // The number makes each alias unique (V1, V2 and so on). That is needed because one table
        // can be joined more than once, as the operations table is for the two CFOPs.
        int n = 0;
        for (const auto& l : ligacoes_) {
            const std::string campo = l.v.campo;
            // The subgroup has its own join above, the structure's name is stored in the product,
            // and the units have no name to bring.
            if (campo == "SUBGRUPO_PRODUTO" || campo == "ESTRUTURA_PRODUTO" || l.v.descricoes.empty()) {
                continue;
            }
            // The products' joins are on the company of the product shown.
            vinculos::junta(l.v, "V" + std::to_string(++n), "P", empresa_atual, sql, juncoes);
        }
        // Missing quantities count as zero: a stock of 10 with no reservation gives 10 available
        // instead of NULL. The price date is the one in the latest entry by SEQ.
        sql +=
            ", CAST(COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS DOUBLE PRECISION) AS ESTOQUE_DISPONIVEL"
            ", (SELECT FIRST 1 A.DATA FROM CAD_IT_PRODUTO_ALTERACAO_PRECO A WHERE A.EMPRESA = P.EMPRESA AND "
            "A.PRODUTO = P.CADASTRO ORDER BY A.SEQ DESC) AS DATA_ALTERACAO_PRECO";
        // The two parameters are the window's contract with this SQL; duplica runs the same text
        // through a provider of its own and sets them itself.
        return sql + " FROM CAD_PRODUTO P" + juncoes + " WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO";
    }

    // Puts the row in edit only from browse, so it can be called freely: a new row stays an
    // insertion and a row already in edit keeps what was typed.
    void editaRegistro() {
        auto& ds = dataSet();
        if (ds.state() == Estado::Browse) {
            ds.edit();
        }
    }
    // Writes without checking the state, so callers go through editaRegistro first.
    void poe(const char* campo, const db::Value& v) { dataSet().fieldByName(campo).setValue(v); }

    // A null, zero or negative code asks nothing of the database. Whether found or not, the result
    // goes through grava, so the code and its name change together and an unknown code empties
    // both.
    void leSubgrupo(const db::Value& codigo) {
        db::Value nome;
        bool achou = false;
        if (!codigo.isNull() && codigo.asInteger() > 0) {
            db::Statement st(dm->Firebird,
                             "SELECT G.DESCRICAO || ' / ' || S.DESCRICAO FROM CAD_SUBGRUPO_PRODUTO S LEFT OUTER JOIN "
                             "CAD_GRUPO_PRODUTO G ON G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO "
                             "WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO");
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = codigo;
            st.execute();
            if ((achou = st.next())) {
                nome = st.field(0);
            }
            st.close();
        }
        ligacao("SUBGRUPO_PRODUTO").grava(achou ? codigo : db::Value(), {nome});
    }

    // Accepts the person only when TIPO_FORNECEDOR is "2". Otherwise it tells the user why and
    // returns false, and the link does not take the code.
    bool eFornecedor(int codigo) {
        db::Statement st(dm->Firebird, "SELECT NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        QString nome, tipo;
        if (st.next()) {
            nome = st.field(0).asString();
            tipo = st.field(1).asString();
        }
        st.close();
        if (tipo == QLatin1String("2")) {
            return true;
        }
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
        return false;
    }

    // The result of one read. With achou false the values are null and inativo is false, so
    // "unknown" and "inactive" can be told apart.
    struct Ncm {
        bool achou = false;
        bool inativo = false;
        db::Value descricao, nacional, importacao;
    };
    // One read shared by typing, saving and importing. A blank code returns the empty result
    // without a query.
    Ncm ncm(const QString& codigo) {
        Ncm n;
        if (codigo.isEmpty()) {
            return n;
        }
        db::Statement st(dm->Firebird,
                         "SELECT DESCRICAO, ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, INATIVO "
                         "FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        if ((n.achou = st.next())) {
            n.descricao = st.field(0);
            n.nacional = st.field(1);
            n.importacao = st.field(2);
            n.inativo = st.field(3).asString() == QLatin1String("2");
        }
        st.close();
        return n;
    }

    // An active NCM brings its name and tax burden and empties the CEST; any other empties all.
    void leNcm(const QString& codigo) {
        tipo_classificacao_consulta.clear();
        const Ncm n = ncm(codigo);
        editaRegistro();
        const bool valido = n.achou && !n.inativo;
        poe("CLASSIFICACAO_FISCAL", valido ? db::Value(codigo) : db::Value());
        poe("DESCRICAO_CLASSIFICACAO_FISCAL", valido ? n.descricao : db::Value());
        poe("ALIQUOTA_IMPOSTO_NACIONAL", valido ? n.nacional : db::Value());
        poe("ALIQUOTA_IMPOSTO_IMPORTACAO", valido ? n.importacao : db::Value());
        // The CEST was accepted for the previous NCM, so a new classification makes it doubtful.
        // It is emptied even when the code is the same as before, and has to be given again.
        poe("CEST", db::Value());
        poe("DESCRICAO_CEST", db::Value());
    }

    // A structure code brings the path of the first structure at or after it (levels joined by
    // " - "); the code stays as given. No structure at or after it: the path is empty.
    void leEstrutura(const QString& digitado) {
        editaRegistro();
        const auto [codigo, caminho] = estrutura_digitada(digitado);
        poe("ESTRUTURA_PRODUTO", codigo);
        poe("DESCRICAO_ESTRUTURA", caminho);
    }

    // A CEST is taken when linked to the product's NCM or to one of its leading parts.
    void leCest(const QString& codigo) {
        const QString cest = formata_cest(codigo);
        const QString ncm = dataSet().fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed();
        db::Value achado, descricao;
        if (!codigo.trimmed().isEmpty()) {
            db::Statement st(dm->Firebird,
                             "SELECT FIRST 1 C.CADASTRO, C.DESCRICAO FROM CAD_CEST C WHERE C.CADASTRO = :CEST AND "
                             "EXISTS (SELECT 1 FROM CAD_IT_CEST I WHERE I.CADASTRO = C.CADASTRO AND "
                             "I.CLASSIFICACAO_FISCAL IN (:N0, :N7, :N6, :N5, :N4, :N2))");
            // The code is compared in its formatted form, so it can be typed with or without its
            // punctuation.
            st.param("CEST") = cest;
            st.param("N0") = ncm;
            // For NCM 84713012 the list is that code plus 8471301, 847130, 84713, 8471 and 84, so
            // a CEST linked to the heading 8471 is accepted.
            for (int t : {7, 6, 5, 4, 2}) {
                st.param("N" + std::to_string(t)) = ncm.left(t);
            }
            st.execute();
            // Without an NCM nothing is accepted, even if the query found a row. The CEST and its
            // name are then both written as null.
            if (st.next() && !ncm.isEmpty()) {
                achado = st.field(0);
                descricao = st.field(1);
            }
            st.close();
        }
        editaRegistro();
        poe("CEST", achado);
        poe("DESCRICAO_CEST", descricao);
    }

    // The company's row of a table by its code: CADASTRO, DESCRICAO and one more column (empty:
    // no row).
    static std::vector<db::Value> linhaEmpresa(const char* tabela, const char* coluna, const db::Value& codigo) {
        std::vector<db::Value> v;
        if (codigo.isNull() || codigo.asString().trimmed().isEmpty()) {
            return v;
        }
        // Table and column names cannot be parameters, so they are joined into the text; callers
        // pass constants from this code and must go on doing so. The code itself goes in as a
        // parameter.
        db::Statement st(dm->Firebird, std::string("SELECT CADASTRO, DESCRICAO, ") + coluna + " FROM " + tabela +
                                           " WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            v = {st.field(0), st.field(1), st.field(2)};
        }
        st.close();
        return v;
    }

    // Entry and exit share one table, and the first digit decides the side: 1, 2 or 3 for entries,
    // 5, 6 or 7 for exits. Typing 5102 as the entry CFOP shows the message and empties the field.
    // The inactive test comes first, so one message appears at most.
    void leCfop(const QString& codigo, bool entrada) {
        const auto l = linhaEmpresa("CAD_NATUREZA_OPERACAO", "INATIVO", db::Value(codigo));
        db::Value achado = l.empty() ? db::Value() : l[0];
        const db::Value descricao = l.empty() ? db::Value() : l[1];
        const QString inativo = l.empty() ? QString() : l[2].asString();
        const char* campo = entrada ? "CFOP_ENTRADA" : "CFOP_SAIDA";
        const char* nome = entrada ? "DESCRICAO_CFOP_ENTRADA" : "DESCRICAO_CFOP_SAIDA";
        editaRegistro();
        // Taken before achado can be cleared, because the messages quote it.
        const QString cfop = achado.asString().trimmed();
        if (!achado.isNull() && inativo == QLatin1String("2")) {
            mostra_mensagem(QStringLiteral("A Natureza de Operação  ") + cfop + QStringLiteral("  esta Inativa. Verifique..."));
            achado = db::Value();
        } else if (!achado.isNull() && !QString(entrada ? "123" : "567").contains(cfop.left(1))) {
            mostra_mensagem(QStringLiteral("A Natureza de Operação  ") + cfop +
                            (entrada ? QStringLiteral("  Somente é Utilizada como CFOP de Saída. Verifique...")
                                     : QStringLiteral("  Somente é Utilizada como CFOP de Entrada. Verifique...")));
            achado = db::Value();
        }
        poe(campo, achado);
        poe(nome, achado.isNull() ? db::Value() : descricao);
    }

    void lePlanoContas(const QString& codigo) {
        // Three outcomes: an analytic account is stored with its name, a synthetic one is refused
        // with a message, and a code with no row empties the field without a message.
        const auto l = linhaEmpresa("CAD_PLANO_CONTAS", "TIPO", db::Value(codigo));
        const db::Value achado = l.empty() ? db::Value() : l[0];
        const db::Value descricao = l.empty() ? db::Value() : l[1];
        const QString tipo = l.empty() ? QString() : l[2].asString().trimmed();
        if (tipo == QStringLiteral("Sintético")) {
            mostra_mensagem(QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\nSomente é Possível "
                                           "Lançar Plano de Contas do Nível \"Analítico\". Verifique..."));
        }
        const bool analitico = tipo == QStringLiteral("Analítico");
        ligacao("PLANO_CONTAS_PATRIMONIO")
            .grava(analitico ? achado : db::Value(), {analitico ? descricao : db::Value()});
    }

    // The rim is demanded only when a real size is given, so an empty or zero code can still clear
    // the field. A size registered for rim 16 on a product with rim 15 is refused and the field
    // emptied.
    void leTamanhoPneu(const db::Value& codigo) {
        const int aro = dataSet().fieldByName("PNEU_ARO").asInteger();
        if (aro < 1 && !codigo.isNull() && codigo.asInteger() > 0) {
            mostra_mensagem(QStringLiteral("Informe o Aro do Pneu para selecionar o tamanho."));
            mostra("edtpneu_aro");
            throw Abort();
        }
        const auto l = codigo.isNull() || codigo.asInteger() < 1 ? std::vector<db::Value>()
                                                                 : linhaEmpresa("CAD_PNEU_TAMANHO", "ARO", codigo);
        bool achou = !l.empty();
        const db::Value descricao = achou ? l[1] : db::Value();
        const int aroTamanho = achou ? l[2].asInteger() : -1;
        if (achou && aroTamanho != aro) {
            mostra_mensagem(QStringLiteral("O Tamanho selecionado não está cadastrado com o Aro informado. Verifique..."));
            achou = false;
        }
        ligacao("PNEU_TAMANHO").grava(achou ? codigo : db::Value(), {achou ? descricao : db::Value()});
    }

    // A line with a technical-data template fills an empty technical-data grid.
    void especificacaoDaLinha() {
        db::ClientDataSet* esp = grades_ ? grades_->lista("CAD_IT_PRODUTO_ESPECIF_TECNICA") : nullptr;
        if (!esp || !esp->active()) {
            return;
        }
        // Only the first row is looked at: no rows, or a first row without text, counts as an
        // empty grid and is filled. Text there means the user has started, and nothing is added.
        esp->first();
        if (!esp->isEmpty() && !esp->fieldByName("ESPECIFICACAO_TECNICA").asString().trimmed().isEmpty()) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "SELECT I.ESPECIFICACAO_TECNICA FROM CAD_LINHA_PRODUTO L JOIN CAD_IT_ESPECIFICACAO_TECNICA I "
                         "ON I.EMPRESA = L.EMPRESA AND I.CADASTRO = L.ESPECIFICACAO_TECNICA WHERE L.EMPRESA = :EMPRESA "
                         "AND L.CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = dataSet().fieldByName("LINHA_PRODUTO").value();
        st.execute();
        // The joins leave out a line without a template, so in that case the loop adds nothing.
        while (st.next()) {
            esp->append();
            esp->fieldByName("ESPECIFICACAO_TECNICA").setValue(st.field(0));
            esp->post();
        }
        st.close();
        ui::FonteDados::avisaMudanca(*esp);
    }

    // --- rules as typed ---------------------------------------------------------------------

    static inline const QString kPromocaoComData = QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");

    // Price, start and end go together. With all three missing the product has no promotion and
    // passes; with any one given, the others are demanded and the end may not come before the
    // start. Equal dates are accepted, which gives a promotion of one day.
    void validaPromocao() {
        auto& ds = dataSet();
        if (!ligada("PERMITE_VENDER_PRECO_PROMOCAO") || chave("TIPO_TABELA_PRECO_PROMOCAO") != kPromocaoComData) {
            return;
        }
        const double preco = ds.fieldByName("PRECO_PROMOCAO").asFloat();
        // A date is given when the field holds one or its edit holds more than the mask.
        const auto dada = [&](const char* f, const char* n) {
            // The edit is looked at as well as the field, since a half-typed date may not have
            // reached the row. It then counts as given and fails the validity test below, instead
            // of being passed over as no date.
            auto* e = qobject_cast<QLineEdit*>(c(n));
            return !ds.fieldByName(f).isNull() ||
                   (e && !ui::mascaraVazia(e->text(), QStringLiteral("##/##/####")));
        };
        const bool de = dada("DATA_INICIAL_PRECO_PROMOCAO", "edtdata_inicial_preco_promocao");
        const bool ate = dada("DATA_FINAL_PRECO_PROMOCAO", "edtdata_final_preco_promocao");
        if (!(preco > 0) && !de && !ate) {
            return;
        }
        const auto recusa = [&](const char* m, const char* n) {
            mostra_mensagem(QString::fromUtf8(m));
            mostra(n);
            throw Abort();
        };
        if (!(preco > 0)) {
            recusa("Preço de Promoção do Produto não Informado ou Inválido. Verifique...", "edtpreco_promocao");
        }
        const QDate inicio = ds.fieldByName("DATA_INICIAL_PRECO_PROMOCAO").asDate();
        const QDate fim = ds.fieldByName("DATA_FINAL_PRECO_PROMOCAO").asDate();
        if (!inicio.isValid()) {
            recusa("Data Inicial do Preço de Promoção não Informado ou Inválido. Verifique...",
                   "edtdata_inicial_preco_promocao");
        }
        if (!fim.isValid()) {
            recusa("Data Final do Preço de Promoção não Informado ou Inválido. Verifique...",
                   "edtdata_final_preco_promocao");
        }
        if (fim < inicio) {
            recusa("A Data Inicial do Preço de Promoção não pode ser Maior que a Data Final. Verifique...",
                   "edtdata_inicial_preco_promocao");
        }
    }

    void entrou(QObject* alvo) {
        const QString n = alvo->objectName();
        if (n == QLatin1String("edtpreco_custo") || n == QLatin1String("edtpercentual_lucro") ||
            n == QLatin1String("edtpreco_venda") || n == QLatin1String("edtpreco_venda2")) {
            // The stored number, not the edit's text: a price kept with more decimals than the
            // edit shows, left as it was, is no change.
            const char* campo = n == QLatin1String("edtpreco_custo")        ? "PRECO_CUSTO"
                                : n == QLatin1String("edtpercentual_lucro") ? "PERCENTUAL_LUCRO"
                                                                            : "PRECO_VENDA";
            // saiu compares this with the value on leaving, to tell a real change from a mere
            // visit. With the dataset closed it is 0.
            valorEntrada_ = dataSet().active() ? dataSet().fieldByName(campo).asFloat() : 0.0;
        } else if (n == QLatin1String("edtquantidade_unidade_calculo")) {
            // After the click that gave the focus, which would put a bare cursor in.
            auto* e = static_cast<QLineEdit*>(alvo);
            QTimer::singleShot(0, e, [e] {
                if (e->hasFocus()) {
                    e->selectAll();
                }
            });
        } else if (n == QLatin1String("edtpreco_unidade_calculo")) {
            // This box is computed, so the focus moves on to the unit beside it. It is deferred
            // until the current focus change has ended, since moving the focus inside it would
            // upset the event under way.
            QTimer::singleShot(0, this, [this] { c("edtunidade_calculo")->setFocus(Qt::OtherFocusReason); });
        } else if (n == QLatin1String("edtcodigo_anp") && emAlteracao()) {
            auto* e = static_cast<QLineEdit*>(alvo);
            // A code of "0" stands for nothing, so it is emptied before typing. This happens only
            // while the product is being changed, because clearing alters the text.
            if (e->text() == QLatin1String("0")) {
                e->clear();
            }
            e->selectAll();
        }
    }

    // Leaving a price edit: the fields it drives follow (only while the product is changed).
    void saiu(QObject* alvo) {
        const QString n = alvo->objectName();
        static const std::set<QString> precos{QStringLiteral("edtpreco_custo"), QStringLiteral("edtpercentual_lucro"),
                                              QStringLiteral("edtpreco_venda"), QStringLiteral("edtpreco_venda2"),
                                              QStringLiteral("edtpercentual_intervalo"),
                                              QStringLiteral("edtquantidade_unidade_calculo")};
        const bool preco = precos.count(n) > 0;
        // Fields that drive nothing leave here. The base still handles the event, since
        // eventFilter passes it on afterwards.
        if (!preco && n != QLatin1String("edtcodigo_anp") && n != QLatin1String("cbtipo") &&
            n != QLatin1String("edtposicao_pagina_produto")) {
            return;
        }
        // What was typed goes into the row first.
        if (auto* e = qobject_cast<QLineEdit*>(alvo); e && e->isModified()) {
            // Only text the user has changed is written. The mark is removed first, so that the
            // same text is not stored a second time by whoever sees the edit later. Without this
            // write the calculations below would use the old number.
            if (auto* l = formulario().ligacao(n)) {
                e->setModified(false);
                l->grava();
            }
        }
        if (n == QLatin1String("edtcodigo_anp")) {
            habilitaPercentuaisGas();
        } else if (n == QLatin1String("cbtipo")) {
            mostraServico();
        } else if (n == QLatin1String("edtposicao_pagina_produto")) {
            posicaoPagina();
        } else {
            // A disabled "Alterar" button means that the product is being changed; while it is
            // only viewed, leaving a price must not put the row in edit.
            if (!botao("btnalterar")->isEnabled()) {
                recalcula(n, valorEntrada_);
            }
            // The discount steps show their prices from the sale price as it now is, even
            // when the product is only being looked at.
            if (n == QLatin1String("edtpreco_venda2") && !grades_->lista("CAD_IT_PRODUTO_PRECO_POR_QTDE")->isEmpty()) {
                grades_->recalculaPrecos();
            }
        }
    }

    // Cost and sale price drive the profit, and the profit drives the sale price. Each branch
    // writes only the fields that follow from the one just left, so the results do not chase each
    // other. entrada is the value the field had on entry.
    void recalcula(const QString& n, double entrada) {
        auto& ds = dataSet();
        editaRegistro();
        const auto v = [&](const char* f) { return ds.fieldByName(f).asFloat(); };
        // Compares numbers as they look with the given decimals: 10.00001 and 10.00002 are equal
        // at four. Otherwise stored digits beyond the display would count as a change and rewrite
        // the profit.
        const auto igual = [](double a, double b, int casas) { return formata_numero(a, casas) == formata_numero(b, casas); };
        if (n == QLatin1String("edtpreco_custo")) {
            if (!igual(entrada, v("PRECO_CUSTO"), 4)) {
                poe("PERCENTUAL_LUCRO", db::Value(lucro_pelo_custo(v("PRECO_CUSTO"), v("PRECO_VENDA"))));
            }
        } else if (n == QLatin1String("edtpercentual_lucro")) {
            if (!igual(entrada, v("PERCENTUAL_LUCRO"), 2)) {
                poe("PRECO_VENDA", db::Value(venda_pelo_lucro(v("PRECO_CUSTO"), v("PERCENTUAL_LUCRO"))));
            }
        } else if (n == QLatin1String("edtpreco_venda") || n == QLatin1String("edtpreco_venda2")) {
            const double venda = v("PRECO_VENDA");
            if (!igual(entrada, venda, 4)) {
                poe("PERCENTUAL_LUCRO", db::Value(lucro_pelo_custo(v("PRECO_CUSTO"), venda)));
            }
            // Worked out again on each visit, even if the price did not change, so a unit price
            // that had fallen behind is put right.
            poe("PRECO_UNIDADE_CALCULO", db::Value(preco_unidade_calculo(v("PRECO_VENDA"), v("QUANTIDADE_UNIDADE_CALCULO"))));
            // For the second price edit the repricing is done by saiu, which also covers a product
            // that is only being viewed.
            if (n == QLatin1String("edtpreco_venda")) {
                grades_->recalculaPrecos();
            }
        } else if (n == QLatin1String("edtquantidade_unidade_calculo")) {
            poe("PRECO_UNIDADE_CALCULO", db::Value(preco_unidade_calculo(v("PRECO_VENDA"), v("QUANTIDADE_UNIDADE_CALCULO"))));
        } else if (n == QLatin1String("edtpercentual_intervalo")) {
            // Both limits come from the sale price at this moment; a later change of that price
            // does not move them in this method.
            const auto [minimo, maximo] = precos_intervalo(v("PRECO_VENDA"), v("PERCENTUAL_INTERVALO"));
            poe("PRECO_VENDA_MINIMO", db::Value(minimo));
            poe("PRECO_VENDA_MAXIMO", db::Value(maximo));
        }
        ui::FonteDados::avisaMudanca(ds);
    }

    void mostraServico() {
        if (!dataSet().active()) {
            return;
        }
        // The service page follows the type exactly: it shows for the service type and hides for
        // any other, including a blank one.
        mostraAba("tsservico", dataSet().fieldByName("TIPO").asString() == QString::fromUtf8(kServico));
    }

    void habilitaPercentuaisGas() {
        if (!dataSet().active()) {
            return;
        }
        // Only this one code opens the gas shares. Disabling the boxes does not clear what they
        // hold.
        const bool glp = dataSet().fieldByName("CODIGO_ANP").asString().trimmed() == QLatin1String("210203001");
        for (const char* n : {"edtpercentual_glp", "edtpercentual_gnn", "edtpercentual_gni"}) {
            c(n)->setEnabled(glp);
        }
    }

    // A closed box says why, so a stock the product will not keep is never typed in silence.
    void estoqueEditavel() {
        const bool grade = chave("TIPO_CODIGO_BARRAS") == QLatin1String("Grade");
        // The grid mode wins over the permission, since there the stock is the sum of the lines
        // and a typed figure would be overwritten by it.
        const bool aberta = !grade && ligada("ALTERAR_ESTOQUE_PRODUTO");
        QWidget* estoque = c("edtestoque");
        estoque->setEnabled(aberta);
        estoque->setToolTip(aberta ? QString()
                            : grade ? QStringLiteral("O estoque do produto é a soma das linhas da grade.")
                                    : QStringLiteral("O estoque é movimentado pelas notas, cupons e acertos de estoque. Para "
                                                     "digitá-lo no cadastro, marque \"01 - Permite Alterar Estoque no Cadastro "
                                                     "do Produto\" em \"1.13.6 - Configurações do Sistema\" (Vendas → Geral - "
                                                     "01)."));
    }

    // Another product of the company at the position the product takes: asked, the others move
    // one place down when the product is saved (this company's products only).
    void posicaoPagina() {
        if (!emAlteracao()) {
            return;
        }
        auto& ds = dataSet();
        const db::Value posicao = ds.fieldByName("POSICAO_PAGINA").value();
        // Taken back before anything is asked, so a yes given for an earlier position does not
        // apply to the one typed now. A blank position therefore ends with no move pending.
        deslocaPosicao_ = false;
        if (posicao.isNull()) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 CADASTRO, DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                         "POSICAO_PAGINA = :POSICAO AND CADASTRO <> :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("POSICAO") = posicao;
        st.param("CADASTRO") = ds.fieldByName("CADASTRO").value();
        st.execute();
        QString outro, descricao;
        if (st.next()) {
            outro = st.field(0).asString();
            descricao = st.field(1).asString();
        }
        st.close();
        if (outro.isEmpty()) {
            return;
        }
        // Only the answer is kept here. The move is made in aposGravarLinha, inside the save's
        // transaction, so cancelling the product leaves the others in place.
        deslocaPosicao_ = mostra_confirmacao(QStringLiteral("A posição ") + posicao.asString() +
                                             QStringLiteral(" já está cadastrada no produto ") + outro +
                                             QStringLiteral(" - ") + descricao + QStringLiteral(".\nDesejas cadastrar o "
                                                                                              "produto atual na posição ") +
                                             posicao.asString() + QStringLiteral("?"));
    }

    // A reference another product of the company has brings that product up (asked first).
    void referenciaDigitada(db::Field& f, const QString& texto) {
        // This handler takes the place of the field's normal storing of typed text, so it has to
        // set the value itself, here in capitals. That comes before the checks, so the text is
        // kept whatever they find.
        const QString ref = texto.toUpper();
        f.setAsString(ref);
        if (ref.trimmed().isEmpty() || !ligada("USA_REFERENCIA_COMPRA_VENDA") ||
            chave("PERMITE_CAD_MESMA_REFERENCIA") != QLatin1String("1")) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = :REFERENCIA");
        st.param("EMPRESA") = empresa_atual;
        st.param("REFERENCIA") = ref;
        st.execute();
        const int outro = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        if (outro > 0 && outro != dataSet().fieldByName("CADASTRO").asInteger()) {
            // Deferred because opening another product makes the row's fields anew, and this code
            // is still running inside one of them. By the time it runs the user is asked, and may
            // choose to stay.
            QTimer::singleShot(0, this, [this, outro] {
                executa([this, outro] {
                    if (podeDescartar()) {
                        abreProduto(outro);
                    }
                });
            });
        }
    }

    // A product is either sold by weight or weighed at the sale. Ticking one box unticks the
    // other; that write fires the other field's handler with marcado false, which returns at once,
    // so the two do not loop.
    void pesos(bool vendaPorPeso, bool marcado) {
        auto& ds = dataSet();
        if (!marcado || (ds.state() != Estado::Edit && ds.state() != Estado::Insert)) {
            return;
        }
        ds.fieldByName(vendaPorPeso ? "INF_NUT_PESADO_NA_VENDA" : "INF_NUT_VENDA_POR_PESO").setAsString(QStringLiteral("1"));
        ui::FonteDados::avisaMudanca(ds);
    }

    void ligaRegras() {
        // Needed here because aposAbrir skipped it while the window was being built. The buttons
        // below last as long as the window and are connected once.
        ligaCampos();
        connect(botao("btnadicionar_manual"), &QPushButton::clicked, this, [this] { executa([this] { manual(); }); });
        connect(botao("btnexcluir_manual"), &QPushButton::clicked, this,
                [this] { executa([this] { excluiManualClick(); }); });
    }

    // The row's fields are made again at each open: their rules go with them.
    void ligaCampos() {
        auto& ds = dataSet();
        ds.fieldByName("REFERENCIA").onSetText = [this](db::Field& f, const QString& t) { referenciaDigitada(f, t); };
        ds.fieldByName("INF_NUT_VENDA_POR_PESO").onChange = [this](db::Field& f) {
            pesos(true, f.asString() == QLatin1String("2"));
        };
        ds.fieldByName("INF_NUT_PESADO_NA_VENDA").onChange = [this](db::Field& f) {
            pesos(false, f.asString() == QLatin1String("2"));
        };
    }

    // --- keys -------------------------------------------------------------------------------

    void religaTeclas() {
        defineTecla(Qt::Key_F11, [this] { historico(); });
        // F12 alone searches by barcode and with Ctrl it duplicates; the two are kept apart by the
        // modifier given in the second line.
        defineTecla(Qt::Key_F12, [this] { pesquisaCodigoBarra(); });
        defineTecla(Qt::Key_F12, [this] { duplica(); }, Qt::ControlModifier);
    }

    // Returns true when the key has been dealt with and must go no further. Any key other than
    // Enter, and Enter outside a memo, calls enterDuploMemo(nullptr), so that two presses count as
    // a pair only when they follow each other in one memo.
    bool teclaProduto(QWidget* w, QKeyEvent* k) {
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const QString n = w->objectName();
        if (!enter) {
            enterDuploMemo(nullptr);
            if (k->text() == QLatin1String(".") && qobject_cast<QLineEdit*>(w) && numerico(n)) {
                // The system's decimal separator is the comma.
                static_cast<QLineEdit*>(w)->insert(QStringLiteral(","));
                return true;
            }
            return false;
        }
        if (qobject_cast<QAbstractItemView*>(w)) {
            enterDuploMemo(nullptr);
            return false;  // the grids' own Enter
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (!enterDuploMemo(memo)) {
                return false;  // the memo takes its line break
            }
            // After the observation the path leads to the nutrition page if the company shows it,
            // otherwise to the photo. The other memos pass to the next control.
            if (n == QLatin1String("meobservacao") && alcancavel(c("edtinf_nut_quantidade_porcao"))) {
                mostra("edtinf_nut_quantidade_porcao");
            } else if (n == QLatin1String("meobservacao") || n == QLatin1String("meinf_nut_informacoes_tecnicas")) {
                mostra("dbproduto_foto");
            } else {
                focusNextChild();
            }
            return true;
        }
        enterDuploMemo(nullptr);
        if (const char* destino = destinoEnter(n)) {
            mostra(destino);
            return true;
        }
        return false;  // the next control
    }

    // Where Enter leaves a control for another than the next one (null: the next one).
    const char* destinoEnter(const QString& n) {
        const auto ve = [this](const char* nome) { return alcancavel(c(nome)); };
        // Jumps that do not depend on settings. Most cross from one group of fields to another, so
        // they work as a chain: consumption unit, its quantity, import rate, entry CFOP. A field
        // added to the page may need an entry here to be reached by Enter.
        static const std::map<QString, const char*> fixos{
            {QStringLiteral("edttipo_item_produto"), "edtlocalizacao_produto"},
            {QStringLiteral("edtreducao_aliquota_icms_17"), "edttributo_pis"},
            {QStringLiteral("edttributo_pis"), "edttributo_cofins"},
            {QStringLiteral("cbpis_cofins"), "edtclassificacao_fiscal"},
            {QStringLiteral("edtaliquota_ipi"), "edtcest"},
            {QStringLiteral("edtaliquota_importacao"), "edtnatureza_operacao_entrada"},
            {QStringLiteral("edtunidade_consumo"), "edtquantidade_unidade_consumo"},
            {QStringLiteral("edtquantidade_unidade_consumo"), "edtaliquota_importacao"},
            {QStringLiteral("cbtributa_municipio_prestador"), "edttributo_icms"},
            {QStringLiteral("cbfrete_gratis"), "meobservacao_site"},
            {QStringLiteral("edtcompre_junto"), "cbinativo"},
            {QStringLiteral("edttributo_icms"), "edtaliquota_icms"},
        };
        if (auto it = fixos.find(n); it != fixos.end()) {
            return it->second;
        }
        // Without services in the sales invoices the service fields are skipped.
        if (n == QLatin1String("cbtipo_mercadoria_manufaturada")) {
            return ligada("USA_SERVICO_NOTA_FISCAL_VENDA") ? nullptr : "edttributo_icms";
        }
        if (n == QLatin1String("edtestoque_maximo")) {
            // With the cost fields hidden from the user the path goes straight to the sale price;
            // otherwise null lets the next control take the focus.
            return ve("edtpreco_custo") ? nullptr : "edtpreco_venda";
        }
        if (n == QLatin1String("edtpreco_custo")) {
            return ve("edtmarkup") ? "edtmarkup" : "edtpercentual_lucro";
        }
        if (n == QLatin1String("edtcodigo_anp")) {
            return ve("edtunidade_consumo") ? "edtunidade_consumo" : "edtaliquota_importacao";
        }
        if (n == QLatin1String("edtcodigo_excecao_ncm")) {
            return dataSet().fieldByName("TIPO_ITEM_PRODUTO").asInteger() == 8 ? "cbtipo_patrimonio" : nullptr;
        }
        if (n == QLatin1String("edtespecificacao_tecnica")) {
            return ve("edtcodigo_servico") ? "edtcodigo_servico" : "edttributo_icms";
        }
        if (n == QLatin1String("edtnatureza_operacao_saida")) {
            // Tries the places in order and takes the first that can be reached, since the SPED
            // page and the barcode grids depend on the company's settings. The observation is the
            // last resort.
            for (const char* destino : {"edtgenero_item_produto", "dbproduto_codigo_barra", "dbproduto_grade_produto",
                                        "dbproduto_numero_serie", "dbproduto_composicao", "dbproduto_grade_fornecedor"}) {
                if (ve(destino)) {
                    return destino;
                }
            }
            return "meobservacao";
        }
        return nullptr;
    }

    // A control the user can reach: not hidden, and each tab holding it shown.
    bool alcancavel(QWidget* w) const {
        if (!w) {
            return false;
        }
        // Climbs from the control to the window. A page of a tab widget sits in an inner stack and
        // is hidden whenever another tab is in front, so for pages the tab's visibility is asked
        // instead. For everything else isHidden() is the test, since it reports what was hidden on
        // purpose.
        for (QWidget* f = w; f && f != this; f = f->parentWidget()) {
            auto* pilha = qobject_cast<QStackedWidget*>(f->parentWidget());
            if (auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr) {
                if (!abas->isTabVisible(abas->indexOf(f))) {
                    return false;
                }
            } else if (f->isHidden()) {
                return false;
            }
        }
        return true;
    }

    // Tells whether a typed dot should become a comma. The field's edit mask answers; a name that
    // is in neither the small list nor paginas() is treated as text.
    bool numerico(const QString& n) const {
        // Numbers without an edit format of their own: the gas shares and the second sale price.
        static const std::set<QString> outros{QStringLiteral("edtpreco_venda2"), QStringLiteral("edtpercentual_glp"),
                                              QStringLiteral("edtpercentual_gnn"), QStringLiteral("edtpercentual_gni")};
        if (outros.count(n) > 0) {
            return true;
        }
        for (const auto& p : paginas()) {
            for (const auto& campo : p.campos) {
                if (campo.nome == n) {
                    return !campo.formato.edicao.isEmpty();
                }
            }
        }
        return false;
    }

    // --- opening and finding ----------------------------------------------------------------

    bool modoCompra() const { return importacao_em_andamento || edicao_produto_xml; }

    // Enters the code as a user would and runs the same handler as leaving the field, so opening
    // from a program follows the same path of reading and checking.
    void abreProduto(int codigo) {
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
    }

    // The product just read opens for change as "Alterar" would, without reading it again.
    void abreParaAlterar() {
        auto& ds = dataSet();
        libera_campos_edicao(ds);
        ui::FonteDados::avisaMudanca(ds);
        // The state of this button is how saiu and duplica know that a product is being changed,
        // so it must be switched together with the row's state.
        botao("btnalterar")->setEnabled(false);
        botao("btngravar")->setEnabled(true);
        // The row lock is asked for before the edit begins, so nothing is typed into a product
        // that another workstation holds.
        bloqueia();
        editaRegistro();
        fotografa();
    }

    void consulta() {
        // The search text is carried into the lookup for a new record or a purchase item, where
        // the item's description helps to find a match. For an existing product the lookup starts
        // blank.
        const bool novo = situacao_registro() != 0;
        if (!novo && !modoCompra()) {
            descricao_produto_pesquisa.clear();
        } else {
            descricao_produto_pesquisa = texto_auxiliar_produto_2;
        }
        filtro_relatorio.clear();
        sbconsultaClick();
    }

    void abertura() {
        botao("btngravar")->setEnabled(false);
        botao("btnalterar")->setEnabled(permite_gravar_tela);
        botao("btnexcluir")->setEnabled(permite_excluir_tela);
        // Three ways in, tried in this order: a product chosen by the caller, a purchase being
        // imported, and a plain opening with the lookup or a blank record.
        if (produto_selecionado > 0) {
            // Set while the product is read, so that aposAbrir does not load the same grids twice.
            // It has to be cleared on both branches, or a later read of that product would skip
            // its grids.
            abrindo_ = true;
            abreProduto(produto_selecionado);
            if (situacao_registro() == 0) {
                abreParaAlterar();
                abrindo_ = false;
                // An item without additional information leaves the product's technical data alone.
                if (edicao_produto_xml && !texto_configuracao_produto.trimmed().isEmpty()) {
                    editaRegistro();
                    // Cut to 100 characters, the limit of the field's own edit. The code written
                    // to the global next tells the purchase which product this item went to.
                    dataSet().fieldByName("ESPECIFICACAO_TECNICA").setAsString(texto_configuracao_produto.left(100));
                    produto_relacionado_item_xml = produto_selecionado;
                }
            } else {
                abrindo_ = false;
                // The code asked for does not exist any more, so the window falls back to a blank
                // record.
                btnlimparClick();
            }
            mostra("edtclassificacao_fiscal");
            return;
        }
        if (importacao_em_andamento) {
            novoDaCompra();
            return;
        }
        if (mostra_botao_novo_consulta) {
            consulta();
        } else {
            btnlimparClick();
        }
        mostra_botao_novo_consulta = false;
        // Saving is allowed at once only for a new record; an existing product has to be opened
        // with "Alterar" first.
        botao("btngravar")->setEnabled(permite_gravar_tela && situacao_registro() != 0);
    }

    // A new product from a purchase-XML item: the item's values fill what is blank.
    void novoDaCompra() {
        const auto semPermissao = [this] {
            mostra_mensagem(QStringLiteral("Usuário ") + login_usuario +
                            QStringLiteral(" não tem Permissão para Cadastrar o Produto\nVerifique com o Administrador "
                                           "do Sistema da sua Empresa"));
            btnlimparClick();
        };
        if (mostra_botao_novo_consulta) {
            // Lookup first: the item may belong to a product already there.
            consulta();
            // The lookup returned no code and "Novo" was not pressed, so the user gave up on the
            // item.
            const bool fechando = codigo_retorno == 0 && !novo_registro_consulta;
            mostra_botao_novo_consulta = false;
            if (fechando) {
                return;  // no choice and no "Novo": the window closes
            }
            if (!permite_gravar_tela) {
                semPermissao();
                return;
            }
            // A product chosen in the lookup is opened for change and keeps what it has: most of
            // the steps below test for a blank field before filling it. Without a choice a blank
            // record is started.
            if (existe() && !dataSet().fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
                abreParaAlterar();
                mostra("edtestoque");
                editaRegistro();
                if (!texto_configuracao_produto.trimmed().isEmpty()) {
                    dataSet().fieldByName("ESPECIFICACAO_TECNICA").setAsString(texto_configuracao_produto.left(100));
                    produto_relacionado_item_xml = dataSet().fieldByName("CADASTRO").asInteger();
                }
            } else {
                btnlimparClick();
            }
        } else if (!permite_gravar_tela) {
            semPermissao();
            return;
        } else {
            btnlimparClick();
        }
        auto& ds = dataSet();
        const auto vazio = [&](const char* f) { return ds.fieldByName(f).asString().trimmed().isEmpty(); };
        const bool espelho = ligada("GRAVA_ESPELHO_XML_COMPRA");
        if (vazio("DESCRICAO")) {
            ds.fieldByName("DESCRICAO").setAsString(texto_auxiliar_produto_2);
        }
        if (vazio("ESPECIFICACAO_TECNICA") && !texto_configuracao_produto.isEmpty()) {
            ds.fieldByName("ESPECIFICACAO_TECNICA").setAsString(texto_configuracao_produto.left(100));
        }
        if (vazio("UNIDADE") && !unidade_produto_encontrado.isEmpty()) {
            // The unit is checked before it is set, and one the company lacks is noted so that the
            // save can register it.
            garanteUnidade(unidade_produto_encontrado);
            ds.fieldByName("UNIDADE").setAsString(unidade_produto_encontrado);
        }
        if (!espelho) {
            if (ligada("IMPORTAR_TRIBUTO_ICMS") && vazio("TRIBUTO_ICMS")) {
                // The tribute's code is the origin followed by the CST: "0" and "60" give "060",
                // the form that valida takes apart again.
                tributoItem("TRIBUTO_ICMS", origem_icms_item_xml + cst_icms_item_xml,
                            "O Tributo de ICMS não foi encontrado. Verifique...");
            }
            if (vazio("TRIBUTO_PIS")) {
                tributoItem("TRIBUTO_PIS", cst_pis_item_xml, "O Tributo do PIS não foi encontrado. Verifique...");
            }
            if (vazio("TRIBUTO_COFINS")) {
                tributoItem("TRIBUTO_COFINS", cst_cofins_item_xml, "O Tributo do COFINS não foi encontrado. Verifique...");
            }
        } else {
            if (fornecedor_nota_compra > 0 && !descricao_pessoa_importacao.trimmed().isEmpty()) {
                // The invoice already supplies code and name, so both are stored as given without
                // a read.
                ligacao("FORNECEDOR").grava(db::Value(fornecedor_nota_compra), {db::Value(descricao_pessoa_importacao)});
            } else {
                // No supplier, or one without a name: read as the person registration keeps it.
                ligacao("FORNECEDOR").preenche(fornecedor_nota_compra > 0 ? db::Value(fornecedor_nota_compra)
                                                                         : db::Value());
            }
            if (!preco_unitario_item_xml.trimmed().isEmpty()) {
                // Text that cannot be read as a number gives 0. The global is emptied after use so
                // that the price is not applied to the next item.
                ds.fieldByName("PRECO_VENDA").setValue(db::Value(ui::leNumero(preco_unitario_item_xml).value_or(0.0)));
                preco_unitario_item_xml.clear();
            }
            ligacao("TRIBUTO_ICMS").preenche(db::Value(QStringLiteral("041")));
        }
        if (vazio("CLASSIFICACAO_FISCAL") && !classificacao_fiscal_produto_encontrado.isEmpty()) {
            // Order matters: leNcm empties the field for an unknown code, so a missing NCM must be
            // registered before it is read.
            garanteNcm(classificacao_fiscal_produto_encontrado, texto_auxiliar_produto_2);
            leNcm(classificacao_fiscal_produto_encontrado);
        }
        if (vazio("CFOP_ENTRADA") && !cfop_entrada_produto_encontrado.isEmpty()) {
            leCfop(cfop_entrada_produto_encontrado, true);
            // leCfop empties the field when the code is unknown, inactive or meant for exits, so a
            // field still blank here means that it was not taken.
            if (vazio("CFOP_ENTRADA")) {
                mostra_mensagem(QStringLiteral("A Natureza de Operação ") + cfop_entrada_produto_encontrado +
                                QStringLiteral(" não foi encontrado. Verifique..."));
            }
        }
        // The column may be absent from the company's query, so it is looked for before it is
        // read. A setting above zero replaces the item type already in the row.
        if (dm->qryempresa.findField("TIPO_ITEM_PROD_IMPORT_COMPRA") &&
            dm->qryempresa.fieldByName("TIPO_ITEM_PROD_IMPORT_COMPRA").asInteger() > 0) {
            ligacao("TIPO_ITEM_PRODUTO").preenche(dm->qryempresa.fieldByName("TIPO_ITEM_PROD_IMPORT_COMPRA").value());
        }
        // Cut to the 25 characters that the reference's edit allows.
        ds.fieldByName("REFERENCIA").setAsString(codigo_produto_encontrado.left(25));
        leSubgrupo(db::Value(1));
        if (ds.fieldByName("SUBGRUPO_PRODUTO").isNull()) {
            ds.fieldByName("DESCRICAO_SUBGRUPO").clear();
        }
        if (ds.fieldByName("TIPO_ITEM_PRODUTO").isNull()) {
            // Item type 0 is tried as a default. If the table has no such row no name comes back,
            // and the code is removed again so the product does not point to nothing.
            ligacao("TIPO_ITEM_PRODUTO").preenche(db::Value(0));
            if (ds.fieldByName("DESCRICAO_TIPO_ITEM_PRODUTO").isNull()) {
                ds.fieldByName("TIPO_ITEM_PRODUTO").clear();
            }
        }
        const QString gtin = texto_auxiliar_produto.trimmed();
        // A blank code, or one of thirteen zeros, is not a barcode and adds no row. Otherwise the
        // row gets the product's unit and a conversion of 1, one piece for each reading.
        if (!gtin.isEmpty() && gtin != QLatin1String("0000000000000")) {
            if (db::ClientDataSet* barras = grades_->lista("CAD_IT_PRODUTO_CODIGO_BARRA")) {
                barras->append();
                barras->fieldByName("CODIGO_BARRA").setAsString(gtin);
                barras->fieldByName("UNIDADE").setValue(ds.fieldByName("UNIDADE").value());
                barras->fieldByName("UNIDADE_CONVERSAO").setValue(db::Value(1.0));
                barras->post();
                ui::FonteDados::avisaMudanca(*barras);
            }
        }
        ui::FonteDados::avisaMudanca(ds);
        botao("btngravar")->setEnabled(true);
        if (espelho || ligada("FECHA_CAD_PRODUTO_AUTOMATICO")) {
            botao("btngravar")->setFocus();
            // Saves without waiting for the user. In purchase mode aplicaAlteracoes has queued its
            // own closing with OK first; if that ran, the window is no longer visible and the
            // second closing does nothing. If the save stopped earlier, this one closes the window
            // as rejected.
            executa([this] { btngravarClick(); });
            QTimer::singleShot(0, this, [this] {
                if (isVisible()) {
                    done(QDialog::Rejected);
                }
            });
        }
    }

    void tributoItem(const char* campo, const QString& codigo, const char* mensagem) {
        ligacao(campo).preenche(db::Value(codigo));
        // A tribute that is not registered leaves the field blank after the fill; the user is told
        // and the import goes on.
        if (dataSet().fieldByName(campo).asString().trimmed().isEmpty()) {
            mostra_mensagem(QString::fromUtf8(mensagem));
        }
    }

    // An NCM the item names and the system lacks is registered at once, as the item names it.
    void garanteNcm(const QString& codigo, const QString& descricao) {
        // An NCM that exists but is inactive counts as present, so it is not inserted again; leNcm
        // then refuses it.
        if (ncm(codigo).achou) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES (:C, :D, '1')");
        st.param("C") = codigo;
        st.param("D") = descricao.left(100);
        st.execute();
    }

    // A unit the item names and the company lacks is written with the product.
    void garanteUnidade(const QString& unidade) {
        db::Statement st(dm->Firebird,
                         "SELECT 1 FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = unidade;
        st.execute();
        const bool tem = st.next();
        st.close();
        if (!tem) {
            unidadeNova_ = unidade;
        }
    }

    void historico() {
        const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
        codigo_registro_atual = codigo;
        // A new record has no history yet, nor has a blank one; the user is told and the window is
        // cleared.
        if (situacao_registro() != 0 || codigo < 1) {
            mostra_mensagem(QStringLiteral("Cadastro do Produto não Informado ou Inexistente. Verifique..."));
            btnlimparClick();
            return;
        }
        produto_historico = codigo;
        abreTela(QStringLiteral("frmcons_historico_produto"), this);
        // The window just closed may have left its own title in the global, so this window's title
        // is put back.
        titulo_tela_atual = windowTitle();
    }

    // F12: a product found by one of its barcodes, asked first when the shown one has changes.
    void pesquisaCodigoBarra() {
        const QString tipo = chave("TIPO_CODIGO_BARRAS");
        if (tipo != QLatin1String("Simples") && tipo != QLatin1String("Grade")) {
            return;
        }
        // The small input window is set up through globals and answers in texto_retorno. That is
        // cleared first, so an old answer is not taken for a new one when the user cancels.
        tipo_campo_consulta = QStringLiteral("ftString");
        tamanho_campo_consulta = 25;
        titulo_campo_consulta = QStringLiteral("Código de Barra");
        texto_retorno.clear();
        abreTela(QStringLiteral("frmconsulta"), this);
        titulo_tela_atual = windowTitle();
        QString texto = texto_retorno.trimmed();
        if (texto.isEmpty()) {
            return;
        }
        // With scale labels in use, the printed code also carries other data, so the part between
        // the two configured positions is taken as the product.
        texto = produto_etiqueta_balanca(filtra_codigo_barras(texto), ligada("UTILIZA_BALANCA_ETIQUETA"),
                                         chave("CARACTER_BALANCA_ETIQUETA"),
                                         chave("POS_INICIAL_PRODUTO_BALANCA").toInt(),
                                         chave("POS_FINAL_PRODUTO_BALANCA").toInt());
        if (tipo == QLatin1String("Simples")) {
            // Simple barcodes are compared as 13 digits: 7891 becomes 0000000007891. A longer text
            // is left whole, and in grid mode the text is used as it stands.
            texto = texto.rightJustified(13, QLatin1Char('0'));
        }
        db::Statement st(dm->Firebird,
                         "SELECT FIRST 1 I.PRODUTO FROM CAD_IT_PRODUTO_CODIGO_BARRA I WHERE I.EMPRESA = :EMPRESA AND "
                         "I.CODIGO_BARRA = :CODIGO_BARRA");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO_BARRA") = texto;
        st.execute();
        const int codigo = st.next() ? st.field(0).asInteger() : 0;
        st.close();
        if (codigo < 1) {
            mostra_mensagem(QStringLiteral("Código de Barra do Produto não Encontrado. Verifique..."));
            return;
        }
        if (podeDescartar()) {
            // Asked before discarding, and discarded before opening, so the new product does not
            // inherit rows changed under the old one.
            descarta();
            abreProduto(codigo);
        }
    }

    // --- duplicate --------------------------------------------------------------------------

    void duplica() {
        // An enabled "Alterar" button means that the product is only being viewed. Copying from a
        // row in change would mix what was typed with what is stored, since the copy is read from
        // the database.
        if (!botao("btnalterar")->isEnabled()) {
            mostra_mensagem(QStringLiteral("O registro do produto está em modo de edição, grave o produto antes de fazer a "
                                           "duplicação."));
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja duplicar o registro selecionado?"))) {
            return;
        }
        // Read before the window is cleared, which replaces the row it comes from.
        const int origem = dataSet().fieldByName("CADASTRO").asInteger();
        codigo_registro_atual = origem;
        btnlimparClick();
        db::Provider p(dm->Firebird, "CAD_PRODUTO");
        // The source is read again by a provider of its own, with the window's SQL, so the copy
        // also brings the names of the codes and needs no further reads.
        p.setSql(provider().sql());
        p.param("EMPRESA") = empresa_atual;
        p.param("CADASTRO") = origem;
        db::ClientDataSet fonte;
        fonte.setProvider(&p);
        fonte.open();
        // What belongs to the source alone: its key, stock, costs, prices, promotion, digests and
        // computed columns. A new column of that kind must be added here, or the copy will carry
        // it.
        static const std::set<std::string> fora{"EMPRESA", "CADASTRO", "ESTOQUE", "ESTOQUE_EMPENHADO", "CUSTO_MEDIO",
                                                 "PRECO_CUSTO", "PERCENTUAL_LUCRO", "PRECO_VENDA", "PERCENTUAL_INTERVALO",
                                                 "PRECO_VENDA_MINIMO", "PRECO_VENDA_MAXIMO", "PRECO_PROMOCAO",
                                                 "DATA_INICIAL_PRECO_PROMOCAO", "DATA_FINAL_PRECO_PROMOCAO", "HASH_MD5",
                                                 "HASH_MD5_QUANTIDADE", "ESTOQUE_DISPONIVEL", "DATA_ALTERACAO_PRECO",
                                                 "NUMERO_NOTA_FISCAL_COMPRA"};
        auto& ds = dataSet();
        if (!fonte.isEmpty()) {
            for (int i = 0; i < fonte.fieldCount(); ++i) {
                const std::string nome = fonte.field(i).fieldName();
                // Null fields of the source are passed over, so the defaults given by novoRegistro
                // stand in those places.
                if (!fora.count(nome) && !fonte.field(i).isNull() && ds.findField(nome)) {
                    ds.fieldByName(nome).setValue(fonte.field(i).value());
                }
            }
        }
        fonte.close();
        ui::FonteDados::avisaMudanca(ds);
        // The product is validated and posted before its detail rows are added. The last line of
        // the method puts it back in edit for the user to go on.
        validaEPosta();
        for (const char* tabela : {"CAD_IT_PRODUTO_ESPECIF_TECNICA", "CAD_IT_PRODUTO_DIMENSAO"}) {
            copiaLinhas(tabela, origem);
        }
        // The source's manual goes with the copy, under the code the copy takes at its save.
        const QString manual = caminho_manual_produto(empresa_atual, origem);
        if (QFile::exists(manual)) {
            manualPendente_ = manual;
            mostraManual();
        }
        grades_->juntaVariacaoDe(db::Value(origem));
        editaRegistro();
    }

    void copiaLinhas(const char* tabela, int origem) {
        db::ClientDataSet* destino = grades_->lista(tabela);
        if (!destino || !destino->active()) {
            return;
        }
        db::Statement st(dm->Firebird, std::string("SELECT * FROM ") + tabela +
                                           " WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ");
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = origem;
        st.execute();
        while (st.next()) {
            destino->append();
            for (int i = 0; i < st.fieldCount(); ++i) {
                const std::string nome = st.column(i).name;
                // Company, product and sequence would still point to the source's rows, so they
                // are not copied. A column that the destination lacks is skipped.
                if (nome != "EMPRESA" && nome != "PRODUTO" && nome != "SEQ" && !st.field(i).isNull() &&
                    destino->findField(nome)) {
                    destino->fieldByName(nome).setValue(st.field(i));
                }
            }
            destino->post();
        }
        st.close();
        ui::FonteDados::avisaMudanca(*destino);
    }

    // --- manual -----------------------------------------------------------------------------

    int codigoMostrado() { return dataSet().active() ? dataSet().fieldByName("CADASTRO").asInteger() : 0; }

    bool temManual() {
        // A file waiting for the save counts as the manual. Otherwise the file on disk counts,
        // unless it is marked for deletion or the product is new and has no code of its own yet.
        if (!manualPendente_.isEmpty()) {
            return true;
        }
        return !excluiManual_ && situacao_registro() == 0 &&
               QFile::exists(caminho_manual_produto(empresa_atual, codigoMostrado()));
    }

    void mostraManual() {
        auto* b = botao("btnadicionar_manual");
        if (!b) {
            return;
        }
        const bool tem = temManual();
        // One button serves for opening and adding. Its caption follows the same temManual() that
        // manual() tests, so what it says is what it does; call this after each change of the
        // manual's state.
        b->setText(tem ? QStringLiteral("Abrir Manual") : QStringLiteral("Adicionar Manual"));
        botao("btnexcluir_manual")->setEnabled(tem);
    }

    // The chosen file waits for the save: it is copied under the code the product takes.
    void manual() {
        if (temManual()) {
            const QString arquivo =
                manualPendente_.isEmpty() ? caminho_manual_produto(empresa_atual, codigoMostrado()) : manualPendente_;
            abre_arquivo_anexo(arquivo);
            return;
        }
        if (!emAlteracao()) {
            return;
        }
        validaEPosta();
        const QString filtro = QStringLiteral("PDF File (*.pdf)|*.pdf");
        // When the replaceable function is set it chooses the file in place of the dialog. It gets
        // the filter written in its own style, description and pattern parted by a bar.
        const QString escolhido = escolhe_arquivo_produto
                                      ? escolhe_arquivo_produto(this, filtro)
                                      : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                     QStringLiteral("PDF File (*.pdf)"));
        if (escolhido.isEmpty()) {
            return;
        }
        manualPendente_ = escolhido;
        // Choosing a new file takes back a deletion asked for earlier, since the new one will
        // overwrite the old.
        excluiManual_ = false;
        mostraManual();
    }

    void excluiManualClick() {
        if (!emAlteracao() || !temManual()) {
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Manual do Produto ?"))) {
            return;
        }
        // The file goes when the product's save commits.
        if (manualPendente_.isEmpty()) {
            // Only a manual already on disk needs deleting at the save. If the user had merely
            // chosen a file, the choice is dropped and a stored manual, if there is one, shows
            // again.
            excluiManual_ = true;
        }
        manualPendente_.clear();
        mostraManual();
    }

    void concluiManual(int codigo) {
        const QString destino = caminho_manual_produto(empresa_atual, codigo);
        // Failing to remove a file that is not there is no error; the message appears only if the
        // file still exists. The product is saved by now, so trouble with files is reported and
        // does not undo the save.
        if (excluiManual_ && !QFile::remove(destino) && QFile::exists(destino)) {
            mostra_mensagem(QStringLiteral("Erro ao Excluir o Manual do Produto. Verifique..."));
        }
        excluiManual_ = false;
        if (manualPendente_.isEmpty()) {
            return;
        }
        const QString pasta = QFileInfo(destino).absolutePath();
        if (!QDir().mkpath(pasta)) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu criar o Diretório ") + pasta +
                            QStringLiteral(". Verifique..."));
            return;
        }
        // When source and destination are the same file, removing the destination would destroy
        // the manual. In other cases the removal is needed, because QFile::copy does not
        // overwrite.
        if (QFileInfo(manualPendente_).absoluteFilePath() != QFileInfo(destino).absoluteFilePath()) {
            QFile::remove(destino);
            if (!QFile::copy(manualPendente_, destino)) {
                mostra_mensagem(QStringLiteral("Erro ao Copiar o Manual do Produto... Verifique."));
            }
        }
        manualPendente_.clear();
    }

    // --- save and delete --------------------------------------------------------------------

    static RegistroHash entradaHash(int codigo) {
        return registro_hash(QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                             {QStringLiteral("CADASTRO"), QString::number(codigo)}});
    }

    static db::Value espelho(int valor) {
        // The number is turned into its decimal digits as bytes and then encrypted. The mirror
        // table is searched by the result, both when saving and when deleting, so the same number
        // has to give the same bytes each time.
        const std::string bytes = db::toWin1252(QString::number(valor));
        return db::Value::bytes(
            criptografa_texto(chave_hash_registro(), QByteArray(bytes.data(), static_cast<int>(bytes.size())))
                .toStdString());
    }

    // One statement in the transaction of the save or deletion under way.
    static void naTransacao(const char* sql, std::initializer_list<std::pair<const char*, db::Value>> parametros) {
        // Running in the transaction already open is the point of this helper: if the save is
        // rolled back, these statements go with it.
        db::Statement st(dm->Firebird, sql, dm->Firebird.openTransaction());
        for (const auto& [nome, valor] : parametros) {
            st.param(nome) = valor;
        }
        st.execute();
    }

    // In the save's transaction, once the product row is written under its code.
    void aposGravarLinha(db::DeltaRecord& delta) {
        const db::Value codigo = delta.newValue("CADASTRO");
        const db::Value empresa(empresa_atual);
        if (delta.newValue("INATIVO").asString() == QLatin1String("2")) {
            // An inactive product makes every set that contains it inactive too. It works one way:
            // making the product active again runs no statement for the sets.
            naTransacao("UPDATE CAD_CONJUNTO_PRODUTO C SET C.INATIVO = '2' WHERE C.EMPRESA = :EMPRESA AND EXISTS "
                        "(SELECT 1 FROM CAD_IT_CONJUNTO_PRODUTO I WHERE I.EMPRESA = C.EMPRESA AND I.CADASTRO = "
                        "C.CADASTRO AND I.PRODUTO = :PRODUTO)",
                        {{"EMPRESA", empresa}, {"PRODUTO", codigo}});
        }
        // The products moved down a place get their digests again with the save (one already
        // broken stays so): checked before the move, written with the product's own.
        std::vector<RegistroHash> deslocados;
        // Runs only after the user agreed to the move. With the product taking position 3, others
        // at 3, 4 and 7 go to 4, 5 and 8; products without a position are not touched.
        if (deslocaPosicao_ && !delta.newValue("POSICAO_PAGINA").isNull()) {
            db::Statement st(dm->Firebird,
                             "SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND POSICAO_PAGINA >= :POSICAO "
                             "AND CADASTRO <> :CADASTRO ORDER BY CADASTRO",
                             dm->Firebird.openTransaction());
            st.param("EMPRESA") = empresa;
            st.param("POSICAO") = delta.newValue("POSICAO_PAGINA");
            st.param("CADASTRO") = codigo;
            st.execute();
            while (st.next()) {
                deslocados.push_back(entradaHash(st.field(0).asInteger()));
            }
            st.close();
            // The check works on the global list, so the moved products are put there for a moment
            // and the product's own entry is set aside. The second swap restores it and brings
            // back the list as the check left it.
            std::swap(deslocados, registros_hash);
            verifica_hash_registros(dm->Firebird);
            std::swap(deslocados, registros_hash);
            naTransacao("UPDATE CAD_PRODUTO SET POSICAO_PAGINA = POSICAO_PAGINA + 1 WHERE EMPRESA = :EMPRESA AND "
                        "POSICAO_PAGINA >= :POSICAO AND CADASTRO <> :CADASTRO",
                        {{"EMPRESA", empresa}, {"POSICAO", delta.newValue("POSICAO_PAGINA")}, {"CADASTRO", codigo}});
        }
        if (!unidadeNova_.isEmpty()) {
            // The unit noted by garanteUnidade is registered with its code as its description. The
            // note is then cleared so that a later save does not insert it again.
            naTransacao("INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
                        "PERMITE_QUANTIDADE_FRACIONARIA, FATOR_CONVERSAO) VALUES (:EMPRESA, :CADASTRO, :CADASTRO, "
                        "'1', '1', 0)",
                        {{"EMPRESA", empresa}, {"CADASTRO", db::Value(unidadeNova_)}});
            unidadeNova_.clear();
        }
        naTransacao("UPDATE OR INSERT INTO CAD_PRODUTO_ESPELHO (EMPRESA, CADASTRO) VALUES (:EMPRESA, :CADASTRO) "
                    "MATCHING (EMPRESA, CADASTRO)",
                    {{"EMPRESA", espelho(empresa_atual)}, {"CADASTRO", espelho(codigo.asInteger())}});
        // The hash names the row as written: a new product under the code it took.
        if (registros_hash.empty()) {
            // An empty list means a new product, whose code was not known when the save began.
            registros_hash.push_back(entradaHash(codigo.asInteger()));
        } else {
            registros_hash.front()[6] = codigo.asString();
        }
        // The moved products join the list only for the writing of the digests; shrinking it to
        // its former length leaves the product's own entry alone in it.
        const std::size_t proprios = registros_hash.size();
        registros_hash.insert(registros_hash.end(), deslocados.begin(), deslocados.end());
        grava_hash_registros(dm->Firebird);
        registros_hash.resize(proprios);
    }

    // Deleting: the rows no trigger removes, and the mirror, go in the deletion's transaction.
    void excluiAnexos(const db::Value& codigo) {
        // The details go first. The provider's handler calls this before the product row is
        // deleted.
        grades_->excluiItens(codigo);
        naTransacao("DELETE FROM CAD_PRODUTO_ESPELHO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                    {{"EMPRESA", espelho(empresa_atual)}, {"CADASTRO", espelho(codigo.asInteger())}});
    }

    bool exclui() {
        // Reset before the attempt, so that a deletion that fails does not turn the next save into
        // another deletion.
        excluindo_ = false;
        const int codigo = codigoExcluido_;
        // The grids' rows went inside the deletion's transaction; their files go once it commits.
        const bool ok = salva_alteracoes(dm->Firebird, dataSet());
        grades_->concluiExclusao(ok);
        if (ok) {
            // The manual goes only once the rows are really gone; after a failed deletion the
            // product still has it.
            QFile::remove(caminho_manual_produto(empresa_atual, codigo));
        }
        return ok;
    }

    // valida may throw, and the post is then not reached, so an invalid row stays in edit.
    void validaEPosta() {
        valida();
        auto& ds = dataSet();
        if (ds.state() == Estado::Edit || ds.state() == Estado::Insert) {
            ds.post();
        }
    }

    // --- unsaved changes --------------------------------------------------------------------

    void descarta() {
        auto& ds = dataSet();
        // Two steps are needed: cancel drops what is being typed, while cancelUpdates drops
        // changes already posted, which happens whenever validaEPosta ran.
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
        recarregaGrades();
    }

    void recarregaGrades() {
        // gradesDe_ is kept in step with what the grids hold, since aposAbrir relies on it to
        // decide whether a load can be skipped.
        gradesDe_ = existe() ? dataSet().fieldByName("CADASTRO").value() : db::Value();
        grades_->carrega(gradesDe_);
    }

    // Filled once, before the SELECT and the edits are built from it, and not changed afterwards.
    std::vector<Ligacao> ligacoes_;
    std::map<std::string, vinculos::CampoVinculo*> campos_;
    std::map<std::string, QGridLayout*> grades_pagina_;
    // Number of cells already used on each page, and so the place of the next one.
    std::map<std::string, int> celulas_;
    // Null until the constructor is nearly done; the hooks that the base calls early test for
    // that.
    std::unique_ptr<GradesProduto> grades_;
    // Declared before ultimaCompra_, which reads through it. Members are destroyed in reverse
    // order, so the dataset goes first.
    std::unique_ptr<db::Provider> ultimaCompraFonte_;
    db::ClientDataSet ultimaCompra_;
    ui::ModeloGrade* ultimaCompraModelo_ = nullptr;
    // The code given to the product inserted in the current save; null when the save only changed
    // an existing one.
    db::Value codigoTomado_;
    // Stored value of the price field at the moment it got the focus; meaningful only until that
    // field is left.
    double valorEntrada_ = 0;
    // Path of a file to be copied as the manual after the save. For a duplicate it is the source
    // product's own manual, which must be copied and not moved.
    QString manualPendente_;
    // Code of a unit to be registered with the product; empty when there is none.
    QString unidadeNova_;
    // The stored manual is to be deleted once the save succeeds. It is dropped when a new file is
    // chosen or the window is cleared.
    bool excluiManual_ = false;
    // The user agreed that other products move down one place to make room for this one.
    bool deslocaPosicao_ = false;
    bool excluindo_ = false;
    bool abrindo_ = false;
    // Code whose rows the grids hold now; null when they are empty.
    db::Value gradesDe_;
    int codigoExcluido_ = 0;
};

}  // namespace
}  // namespace zx::produtos

namespace zx::produtos {

db::ClientDataSet* lista_produto(QDialog* janela, const char* tabela) {
    // Gives null when the window is not a product window. The dataset returned belongs to the
    // window and must not be used after it is closed.
    auto* j = dynamic_cast<Tfrmcad_produto*>(janela);
    return j ? j->grades().lista(tabela) : nullptr;
}

void registra_tela_produto() {
    forms::DeclaracaoCadastro d;
    d.tela = QStringLiteral("frmcad_produto");
    d.titulo = QStringLiteral("Cadastro dos Produtos");
    d.tela_consulta = QStringLiteral("frmcons_produto");
    d.tabela = "CAD_PRODUTO";
    d.por_empresa = true;
    d.origem_servidor = true;
    // The description is compulsory here and again in valida, which tests it after trimming, so
    // blanks alone are not enough.
    d.descricao =
        ui::edit("edtdescricao", QStringLiteral("Descrição do Produto"), "DESCRICAO", 407).maiusculas().obrigatorio().maximo(120);
    d.extras = {ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 150).maiusculas().maximo(25)};
    d.rotulo_vazio = QStringLiteral("Descrição do Produto");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Produto");
    d.item_exclusao = QStringLiteral("Produto");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Produto não Informado ou Inexistente. Verifique...");
    d.mantem_apos_gravar = true;
    d.campos_teclas = {QStringLiteral("edtinf_nut_origem"), QStringLiteral("edtinf_nut_lote"),
                       QStringLiteral("edtinf_nut_resfriamento"), QStringLiteral("edtinf_nut_codigo_cidasc")};
    // The declaration is captured by copy, because the local one is gone when a window is made.
    // Each opening gets its own copy, so one window cannot change what the next receives.
    registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_produto>(d, pai);
    });
}

}  // namespace zx::produtos
