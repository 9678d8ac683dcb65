/*
 * Turns the rows of a member's statements into a ranked table split into regions A, B and C, and
 * shows and prints it. A declaration is first expanded into the base window's filters and columns.
 * On each run filtra_dados clears the grand total, lets le_curva_abc fill tbtemp, then has
 * classifica_curva_abc rank it, so the total must be complete before any share is worked out. The
 * twelve labels written at the end of that pass also feed the report's region boxes. The purchase
 * cost helpers draw on one table of parts, which keeps the SQL text and the reading of its columns
 * in step.
 */
#include "forms/curva_abc.h"

#include "common/arredondamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace zx::forms {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

namespace curva_abc_base {

// Masks for quantities and money; their decimals match the 3 and 2 to which
// acumula_linha_curva_abc rounds the stored amounts.
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
// Suffixes of the object names in the window and in the report. The index is the region number
// used throughout: 0 is A, 1 is B, 2 is C.
const char* const kRegioes[] = {"a", "b", "c"};

// Window and report captions of the regions: the window's C has one blank around "à".
const QString kTituloRegiao[] = {QStringLiteral("Região A 0,000 %  à  80,000 %"),
                                 QStringLiteral("Região B 80,001 %  à  95,000 %"),
                                 QStringLiteral("Região C 95,001 % à 100,000 %")};
const QString kTituloRegiaoImpresso[] = {QStringLiteral("Região A 0,000 %  à  80,000 %"),
                                         QStringLiteral("Região B 80,001 %  à  95,000 %"),
                                         QStringLiteral("Região C 95,001 %  à  100,000 %")};

// A mask with `casas` zeros after the point: 3 gives ",0.000".
QString mascaraCasas(int casas) {
    return QStringLiteral(",0.") + QString(casas, u'0');
}

// Works on a copy of the member's declaration and adds the period, the product filters and, where
// the member gave none, the standard columns. It runs before the window's base exists, so it may
// depend on nothing but `c`.
DeclaracaoRelatorio monta_declaracao(const DeclaracaoCurvaAbc& c) {
    DeclaracaoRelatorio d = c.relatorio;
    d.caminho = Caminho::B;
    d.grade = true;
    FiltroData periodo;
    periodo.chave = c.chave_periodo;
    periodo.legenda = c.legenda_periodo;
    periodo.rotulo = c.rotulo_periodo;
    // A monthly summary: the frame's condition is written on the year column and its parts
    // renamed when the filter is read.
    periodo.coluna = c.coluna_ano.isEmpty() ? c.coluna_periodo : c.coluna_ano;
    periodo.mensal = true;
    d.datas = {periodo};
    std::vector<FiltroCodigo> codigos = filtros_produto_curva_abc();
    // Drops the group and subgroup, which filtros_produto_curva_abc puts in the first two places,
    // and keeps the line.
    if (!c.filtros_grupo) {
        codigos.erase(codigos.begin(), codigos.begin() + 2);
    }
    // The member's own filters are moved in behind the product ones, which fixes their order; the
    // emptied list is then replaced as a whole.
    for (FiltroCodigo& f : d.codigos) {
        codigos.push_back(std::move(f));
    }
    d.codigos = std::move(codigos);
    const QString titulo_codigo = c.titulo_codigo;
    const QString percentual = mascaraCasas(3);
    d.colunas = c.colunas_grade;
    // Grid and print are defaulted separately, so a member may replace one list and keep the
    // standard columns of the other.
    if (d.colunas.empty()) {
        d.colunas = {{QStringLiteral("Pos."), "POSICAO", 45, Align::Right},
                     {c.titulo_codigo, c.campo_codigo, 70, Align::Right},
                     {c.titulo_nome, c.campo_nome, 300},
                     {QStringLiteral("Quantidade"), "QUANTIDADE", 95, Align::Right, kQuantidade},
                     {QStringLiteral("Total"), "TOTAL", 105, Align::Right, kDinheiro},
                     {c.titulo_percentual, c.campo_percentual, 70, Align::Right, percentual},
                     {QStringLiteral("% Acum."), "PERCENTUAL_ACUMULADO", 70, Align::Right, percentual}};
    }
    d.colunas_relatorio = c.colunas_impressas;
    // Paper names the region in a column of its own, where the grid shows the cumulative share and
    // tells the region by the row's colour.
    if (d.colunas_relatorio.empty()) {
        d.colunas_relatorio = {{QStringLiteral("Posição"), "POSICAO", 50, Align::Right},
                               {c.titulo_codigo, c.campo_codigo, 65, Align::Right},
                               {c.titulo_nome, c.campo_nome, 250},
                               {QStringLiteral("Quantidade"), "QUANTIDADE", 90, Align::Right, kQuantidade},
                               {QStringLiteral("Total"), "TOTAL", 100, Align::Right, kDinheiro},
                               {c.titulo_percentual, c.campo_percentual, 65, Align::Right, percentual},
                               {QStringLiteral("Reg."), "REGIAO", 30, Align::Center}};
    }
    return d;
}

// The row of `campo` holding `codigo` (null with null) on the code index, in edit; a new one
// with the amounts at 0 when none.
void editaEntidade(db::ClientDataSet& t, const std::string& campo, const db::Value& codigo) {
    // findNearest may stop on a neighbouring key when the code is absent, so the row it lands on
    // is compared before it is used. The code index must be the current one, which filtra_dados
    // sees to.
    if (!t.isEmpty() && t.findNearest({codigo})) {
        const db::Value& v = t.fieldByName(campo).value();
        // A null code matches only a null field. Without the null tests, a row lacking a code
        // could be merged with an entity whose code reads as 0.
        const bool igual = codigo.isNull() ? v.isNull() : (!v.isNull() && v.asInt64() == codigo.asInt64());
        if (igual) {
            t.edit();
            return;
        }
    }
    // The name is left unset here; acumula_linha_curva_abc takes a null name as the sign of a new
    // entity and fills it in. The amounts start at 0 so that the first addition has something to
    // add to.
    t.append();
    t.fieldByName(campo).setValue(codigo);
    t.fieldByName("QUANTIDADE").setValue(0.0);
    t.fieldByName("TOTAL").setValue(0.0);
}

}  // namespace curva_abc_base

// Both limits belong to the lower region: 80 is A and 80.001 is B, 95 is B and 95.001 is C. The
// share includes the row itself, so a first row holding 85 % is already B.
QString regiao_curva_abc(double percentual_acumulado) {
    if (percentual_acumulado > 95) {
        return QStringLiteral("C");
    }
    return percentual_acumulado > 80 ? QStringLiteral("B") : QStringLiteral("A");
}

// The order is relied on: monta_declaracao removes the first two entries for windows without group
// filters. The keys also name the check boxes that the window's constructor looks up.
std::vector<FiltroCodigo> filtros_produto_curva_abc() {
    std::vector<FiltroCodigo> f(3);
    f[0].chave = QStringLiteral("grupo_produto");
    f[0].legenda = QStringLiteral("Grupo do Produto");
    f[0].rotulo = QStringLiteral("Grupo Produto");
    f[0].assunto = QStringLiteral("Grupo do Produto");
    f[0].tabela = "CAD_GRUPO_PRODUTO";
    f[0].tela_consulta = QStringLiteral("frmcons_grupo_produto");
    f[0].tela_cadastro = QStringLiteral("frmcad_grupo_produto");
    // The group is compared on the subgroup's row, SP, while the other two filters use the
    // product, PR; a statement taking these filters needs both aliases.
    f[0].coluna = QStringLiteral("SP.GRUPO_PRODUTO");

    f[1].chave = QStringLiteral("subgrupo_produto");
    f[1].legenda = QStringLiteral("SubGrupo do Produto");
    f[1].rotulo = QStringLiteral("SubGrupo Produto");
    f[1].assunto = QStringLiteral("SubGrupo do Produto");
    f[1].tabela = "CAD_SUBGRUPO_PRODUTO";
    // "group / subgroup": the subgroup is known by the group it belongs to.
    f[1].campo_nome =
        "COALESCE((SELECT G.DESCRICAO FROM CAD_GRUPO_PRODUTO G WHERE G.EMPRESA = CAD_SUBGRUPO_PRODUTO.EMPRESA "
        "AND G.CADASTRO = CAD_SUBGRUPO_PRODUTO.GRUPO_PRODUTO), '') || ' / ' || COALESCE(DESCRICAO, '')";
    f[1].nome_descricao = QStringLiteral("edtdescricao_subgrupo_produto");
    f[1].tela_consulta = QStringLiteral("frmcons_subgrupo_produto");
    f[1].tela_cadastro = QStringLiteral("frmcad_subgrupo_produto");
    f[1].coluna = QStringLiteral("PR.SUBGRUPO_PRODUTO");

    f[2].chave = QStringLiteral("linha_produto");
    f[2].legenda = QStringLiteral("Linha do Produto");
    f[2].rotulo = QStringLiteral("Linha Produto");
    f[2].assunto = QStringLiteral("Linha do Produto");
    f[2].tabela = "CAD_LINHA_PRODUTO";
    f[2].tela_consulta = QStringLiteral("frmcons_linha_produto");
    f[2].tela_cadastro = QStringLiteral("frmcad_linha_produto");
    f[2].coluna = QStringLiteral("PR.LINHA_PRODUTO");
    return f;
}

namespace custo_compra {

// One apportioned amount of an invoice item: its column, and whether it raises the cost (true) or
// lowers it (false).
struct ParteCusto {
    const char* coluna;
    bool soma;
};
// In the order they are added and subtracted.
const ParteCusto kPartes[] = {
    {"VALOR_FRETE_RATEADO", true},         {"VALOR_CONHEC_FRETE_RATEADO", true},
    {"VALOR_DESPESA_RATEADO", true},       {"VALOR_IPI_RATEADO", true},
    {"VALOR_SUBSTITUICAO_RATEADO", true},  {"VALOR_DESCONTO_PRODUTO_RATEADO", false},
    {"VALOR_DESCONTO_NOTA_RATEADO", false}};

// The amount is per unit, so each item is multiplied by its quantity before summing: 10 units with
// 0.50 of freight add 5.00.
std::string soma(const ParteCusto& p) {
    return std::string("SUM(I.QUANTIDADE * I.") + p.coluna + ")";
}

}  // namespace custo_compra

// Columns come out in the order of kPartes, which valor_custo_compra counts on when it reads them
// by position. The list begins without a comma, so the statement writes the one after its TOTAL.
std::string somas_custo_compra() {
    std::string s;
    for (const custo_compra::ParteCusto& p : custo_compra::kPartes) {
        s += std::string(s.empty() ? "" : ",") + "\n        " + custo_compra::soma(p) + " " + p.coluna;
    }
    return s;
}

// With `compra` true the plain total is returned and the seven columns are not read, so the
// statement need not select them. Otherwise a total of 100 with 5 of freight and 2 of product
// discount gives 103.
double valor_custo_compra(const db::Statement& st, int total, bool compra) {
    long double v = st.field(total).asDouble();
    if (!compra) {
        for (std::size_t i = 0; i < std::size(custo_compra::kPartes); ++i) {
            // Part `i` sits right after the total: with `total` at column 2, the first freight is
            // column 3 and the invoice discount column 9. A column placed between them in the
            // statement would shift every part.
            const long double parte = st.field(total + 1 + static_cast<int>(i)).asDouble();
            v = custo_compra::kPartes[i].soma ? v + parte : v - parte;
        }
    }
    return static_cast<double>(v);
}

// Follows the same table and signs as valor_custo_compra, so the ranking made by the database
// agrees with the value read from the row.
std::string ordem_custo_compra(bool compra) {
    std::string v = "COALESCE(SUM(I.TOTAL), 0)";
    if (!compra) {
        for (const custo_compra::ParteCusto& p : custo_compra::kPartes) {
            // Each sum has its own COALESCE because in SQL one null operand would make the whole
            // expression null, and the entity would lose its place in the ranking.
            v += std::string(p.soma ? " + " : " - ") + "COALESCE(" + custo_compra::soma(p) + ", 0)";
        }
    }
    return "ROUND(" + v + ", 2)";
}

namespace pessoa_curva_abc {

// A person of one kind (`coluna_tipo` "2"), of any company, looked up and chosen among that kind.
FiltroCodigo filtro(const QString& nome, const char* condicao, const QString& coluna, const QString& nome_descricao) {
    FiltroCodigo f;
    f.chave = nome.toLower();
    f.legenda = nome;
    f.rotulo = nome;
    f.assunto = nome;
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.condicao_busca = condicao;
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.coluna = coluna;
    f.nome_descricao = nome_descricao;
    return f;
}

}  // namespace pessoa_curva_abc

FiltroCodigo filtro_parceiro_curva_abc(const QString& coluna, const QString& nome_descricao) {
    FiltroCodigo f =
        pessoa_curva_abc::filtro(QStringLiteral("Parceiro"), "TIPO_CONVENIO = '2'", coluna, nome_descricao);
    f.tipos_pessoa.convenios = true;
    return f;
}

FiltroCodigo filtro_fornecedor_curva_abc(const QString& coluna) {
    FiltroCodigo f = pessoa_curva_abc::filtro(QStringLiteral("Fornecedor"), "TIPO_FORNECEDOR = '2'", coluna,
                                              QStringLiteral("edtnome_fornecedor"));
    f.tipos_pessoa.fornecedores = true;
    return f;
}

// The base is initialised first and reads `declaracao` by reference; only afterwards is it moved
// into `c_`. The base constructor must already have created the filter boxes and the main layout,
// since both are looked up here.
JanelaCurvaAbc::JanelaCurvaAbc(DeclaracaoCurvaAbc declaracao, QWidget* parent)
    : JanelaRelatorio(curva_abc_base::monta_declaracao(declaracao), parent), c_(std::move(declaracao)) {
    // Group and subgroup exclude each other; the line goes with either.
    auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
    auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
    for (auto [cb, outro] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
        // Without the group filters neither box exists, and there is nothing to link in either
        // direction.
        if (!cb || !outro) {
            break;
        }
        // `clicked` comes from the user's action and not from setChecked, so unticking the other
        // box does not set off its handler. For the same reason marcaFiltro has to be called here
        // for the box changed by code.
        connect(cb, &QCheckBox::clicked, this, [this, outro](bool marcado) {
            if (marcado && outro->isChecked()) {
                outro->setChecked(false);
                marcaFiltro(outro);
            }
        });
    }

    // No totals row of the frame: the regions say it.
    for (QLabel* l : findChildren<QLabel*>()) {
        // The label is recognised by its exact caption, so a change to that text in the base
        // window would bring it back into view.
        if (l->text() == QLatin1String("Totais ==>")) {
            l->hide();
        }
    }
    auto* principal = qobject_cast<QVBoxLayout*>(layout());
    auto* pesquisa = new QLabel(c_.rotulo_pesquisa.isEmpty()
                                    ? QStringLiteral("( F12 ) Pesquisar pelo ") + c_.titulo_nome
                                    : c_.rotulo_pesquisa,
                                this);
    pesquisa->setObjectName(QStringLiteral("lblpesquisa"));
    auto* regioes = new QHBoxLayout;
    const char* nomes[4][3] = {{"lblitens_regiao_a", "lblquantidade_regiao_a", "lbltotal_regiao_a"},
                               {"lblitens_regiao_b", "lblquantidade_regiao_b", "lbltotal_regiao_b"},
                               {"lblitens_regiao_c", "lblquantidade_regiao_c", "lbltotal_regiao_c"},
                               {"lbltotal_itens", "lbltotal_quantidade", "lbltotal_regiao"}};
    const char* linhas[] = {"Itens ==>", "Quantidade ==>", "Total ==>"};
    // Boxes 0 to 2 are the regions and box 3 their sum, the same rows that escreve_rotulos fills.
    // The labels belong to their group box; `rotulos_` only points at them.
    for (int r = 0; r < 4; ++r) {
        auto* gb = new QGroupBox(r < 3 ? curva_abc_base::kTituloRegiao[r] : QStringLiteral("Total das Regiões"), this);
        gb->setObjectName(r < 3 ? QStringLiteral("gbregiao_") + QLatin1String(curva_abc_base::kRegioes[r])
                                : QStringLiteral("gbtotal_regiao"));
        auto* g = new QGridLayout(gb);
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(QLatin1String(linhas[i]), gb), i, 0);
            rotulos_[r][i] = new QLabel(gb);
            rotulos_[r][i]->setObjectName(QLatin1String(nomes[r][i]));
            rotulos_[r][i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(rotulos_[r][i], i, 1);
        }
        regioes->addWidget(gb);
    }
    if (principal) {
        // Under the grid, above the buttons.
        principal->insertWidget(principal->count() - 1, pesquisa);
        principal->insertLayout(principal->count() - 1, regioes);
    }
    defineTecla(Qt::Key_F12, [this] { executa([this] { pesquisa_nome(); }); });
}

// A member whose share is worked from a field other than TOTAL must override this and declare that
// field, as it is not among these.
void JanelaCurvaAbc::define_tbtemp(db::ClientDataSet& t) {
    t.addFieldDef({"POSICAO", TipoCampo::Integer});
    t.addFieldDef({c_.campo_codigo, TipoCampo::Integer});
    t.addFieldDef({c_.campo_nome, TipoCampo::String, c_.tamanho_nome});
    t.addFieldDef({"QUANTIDADE", TipoCampo::Float});
    t.addFieldDef({"TOTAL", TipoCampo::Float});
    t.addFieldDef({c_.campo_percentual, TipoCampo::Float});
    t.addFieldDef({"PERCENTUAL_ACUMULADO", TipoCampo::Float});
    t.addFieldDef({"REGIAO", TipoCampo::String, 1});
    // The third argument marks TOTAL as descending, which puts the largest value first. Both index
    // names are selected by name in filtra_dados and classifica_curva_abc.
    if (c_.indexada) {
        t.addIndex("IDX" + c_.campo_codigo, c_.campo_codigo);
        t.addIndex("IDXTOTAL", "TOTAL", "TOTAL");
    }
}

// Zeroes the labels before calling the member's hook, so whatever the hook sets is not overwritten
// here.
void JanelaCurvaAbc::limpa_membro() {
    const int zeros[3] = {0, 0, 0};
    const double nada[3] = {0, 0, 0};
    escreve_rotulos(zeros, nada, nada);
    limpa_curva_abc();
}

// One run: code index, total at 0, filter text adapted, rows read, rows classed. The steps depend
// on this order.
void JanelaCurvaAbc::filtra_dados() {
    db::ClientDataSet& t = tbtemp();
    // Classing leaves IDXTOTAL current, so the code index has to be chosen again on every run, or
    // editaEntidade would search for codes among totals.
    if (c_.indexada) {
        t.setIndexName("IDX" + c_.campo_codigo);
    }
    total_geral = 0;
    if (!c_.coluna_ano.isEmpty()) {
        // The condition was built on the year column as if it were a date. With V.ANO and V.MES,
        // "EXTRACT(YEAR FROM V.ANO)" becomes "V.ANO" and "EXTRACT(MONTH FROM V.ANO)" becomes
        // "V.MES". The match is on the exact text, so the spelling here must stay equal to the one
        // that writes the filter.
        const QString ano = QStringLiteral("EXTRACT(YEAR FROM ") + c_.coluna_ano + u')';
        const QString mes = QStringLiteral("EXTRACT(MONTH FROM ") + c_.coluna_ano + u')';
        filtro_relatorio.replace(ano, c_.coluna_ano).replace(mes, c_.coluna_mes);
    }
    le_curva_abc();
    classifica_curva_abc(total_geral);
}

// Needs the code index current and leaves the row posted. The stored amounts are rounded after
// every addition, not just at the end.
void JanelaCurvaAbc::acumula_linha_curva_abc(const db::Value& codigo, const db::Value& nome, double quantidade,
                                             double valor) {
    db::ClientDataSet& t = tbtemp();
    curva_abc_base::editaEntidade(t, c_.campo_codigo, codigo);
    if (t.fieldByName(c_.campo_nome).isNull()) {
        // The name of the row that first brought the code.
        t.fieldByName(c_.campo_nome).setValue(nome.isNull() ? QString() : nome.asString());
    }
    db::Field& q = t.fieldByName("QUANTIDADE");
    q.setValue(arredonda(q.asFloat() + quantidade, 3));
    db::Field& v = t.fieldByName("TOTAL");
    v.setValue(arredonda(v.asFloat() + valor, 2));
    t.post();
    // Not rounded, so it can differ slightly from the sum of the stored totals: two rows of 10.004
    // for one entity store 20.00 but add 20.008 here.
    total_geral += valor;
}

// Totals of 800, 150 and 50 over 1000 give shares of 80, 15 and 5, cumulative shares of 80, 95 and
// 100, and so regions A, B and C.
void JanelaCurvaAbc::classifica_curva_abc(double total) {
    db::ClientDataSet& t = tbtemp();
    // Ranked by the total's index (largest first, equal totals in the order they were added).
    // Writing a row leaves its total alone, so it keeps its place and the walk goes on.
    if (c_.indexada) {
        t.setIndexName("IDXTOTAL");
    }
    db::Field& posicao = t.fieldByName("POSICAO");
    db::Field& quantidade = t.fieldByName("QUANTIDADE");
    db::Field& valor = t.fieldByName("TOTAL");
    // May be the same field as TOTAL. The field references are taken once and read the current row
    // as the walk moves on.
    db::Field& valor_percentual = t.fieldByName(c_.campo_valor_percentual);
    db::Field& percentual = t.fieldByName(c_.campo_percentual);
    db::Field& percentual_acumulado = t.fieldByName("PERCENTUAL_ACUMULADO");
    db::Field& campo_regiao = t.fieldByName("REGIAO");
    int itens[3] = {0, 0, 0};
    double quantidades[3] = {0, 0, 0};
    double totais[3] = {0, 0, 0};
    double acumulado = 0;
    int n = 0;
    for (t.first(); !t.eof(); t.next()) {
        double parte = 0;
        // A grand total of 0 would divide by zero; every share then stays 0 and all rows fall in
        // region A.
        if (total != 0) {
            const long double p =
                static_cast<long double>(valor_percentual.asFloat()) * (100.0L / static_cast<long double>(total));
            // The share is rounded before it is accumulated, so the last row need not reach 100:
            // three equal totals give 33.333 each and end at 99.999.
            parte = arredonda_valor(static_cast<double>(p), c_.casas_percentual);
        }
        acumulado += parte;
        // Only the copy that is stored and compared is rounded; the running sum is kept as it is.
        // Rounding stops a binary residue just above 80 from pushing a row into B, which can
        // happen when acumulado_exato is set.
        const double acumulada = c_.acumulado_exato ? acumulado : arredonda_valor(acumulado, 3);
        const QString regiao = regiao_curva_abc(acumulada);
        t.edit();
        posicao.setValue(++n);
        percentual.setValue(parte);
        percentual_acumulado.setValue(acumulada);
        campo_regiao.setValue(regiao);
        // Called between edit and post, so fields the member sets are saved with the row. The hook
        // must not move the cursor or post by itself.
        complementa_linha_curva_abc(t);
        t.post();
        const int r = regiao == QLatin1String("A") ? 0 : regiao == QLatin1String("B") ? 1 : 2;
        ++itens[r];
        // The region sums use the stored, rounded amounts, so they agree with the rows on screen
        // rather than with `total_geral`.
        quantidades[r] += quantidade.asFloat();
        totais[r] += valor.asFloat();
    }
    escreve_rotulos(itens, quantidades, totais);
    // Leaves the cursor on the largest entity, the top of the grid.
    t.first();
}

// Each array holds regions A, B and C in that order; the fourth box is added up from them here, so
// the boxes agree with one another.
void JanelaCurvaAbc::escreve_rotulos(const int itens[3], const double quantidades[3], const double totais[3]) {
    for (int r = 0; r < 3; ++r) {
        rotulos_[r][0]->setText(QString::number(itens[r]));
        rotulos_[r][1]->setText(ui::formataNumero(quantidades[r], curva_abc_base::kQuantidade));
        rotulos_[r][2]->setText(ui::formataNumero(totais[r], curva_abc_base::kDinheiro));
    }
    rotulos_[3][0]->setText(QString::number(itens[0] + itens[1] + itens[2]));
    rotulos_[3][1]->setText(ui::formataNumero(quantidades[0] + quantidades[1] + quantidades[2], curva_abc_base::kQuantidade));
    rotulos_[3][2]->setText(ui::formataNumero(totais[0] + totais[1] + totais[2], curva_abc_base::kDinheiro));
}

void JanelaCurvaAbc::ajusta_grade(ui::ModeloGrade& modelo) {
    // Black, blue or red by the row's cumulative share.
    modelo.corLinha = [&modelo](int linha) {
        // Reads the same stored share that classifica_curva_abc compared, so the colour cannot
        // disagree with REGIAO.
        const db::Value v = modelo.valor(linha, "PERCENTUAL_ACUMULADO");
        if (v.isNull()) {
            // A row without a cumulative share gets an invalid QColor, meaning no colour of its
            // own.
            return QColor();
        }
        const QString regiao = regiao_curva_abc(v.asDouble());
        return regiao == QLatin1String("A") ? QColor(Qt::black)
               : regiao == QLatin1String("B") ? QColor(Qt::blue)
                                              : QColor(Qt::red);
    };
}

// The search text travels through global variables: the field type, size and caption are set
// before mostra_consulta, and the answer comes back in `texto_retorno`.
void JanelaCurvaAbc::pesquisa_nome() {
    tipo_campo_consulta = QStringLiteral("ftString");
    tamanho_campo_consulta = c_.tamanho_pesquisa;
    titulo_campo_consulta = c_.titulo_nome;
    // Cleared first, so that text left by an earlier search is not taken for the answer if this
    // one is abandoned.
    texto_retorno.clear();
    mostra_consulta(this);
    titulo_tela_atual = windowTitle();
    db::ClientDataSet& t = tbtemp();
    if (!t.active()) {
        return;
    }
    // Drops an edit still pending, so that moving through the rows does not have to deal with it.
    t.cancel();
    const QString procurado = texto_retorno;
    if (procurado.isEmpty()) {
        return;
    }
    // The first row, in the order shown, whose name begins with the text; none, the cursor stays.
    const int atual = t.recNo();
    for (t.first(); !t.eof(); t.next()) {
        if (t.fieldByName(c_.campo_nome).asString().startsWith(procurado, Qt::CaseSensitive)) {
            return;
        }
    }
    t.setRecNo(atual);
}

// Lays out the summary band once; the figures are filled in only when the band is printed.
void JanelaCurvaAbc::ajusta_relatorio(report::Report& r) {
    using namespace report;
    const std::vector<ColunaRelatorio>& colunas = declaracao().colunas_relatorio;
    const double inicio = soma_colunas_resumo(r, colunas, [](const ColunaRelatorio& c) {
        return c.campo == "QUANTIDADE" || c.campo == "TOTAL";
    });
    Band& resumo = r.band(QStringLiteral("resumo"));
    // The caption ends 5 short of the first summed column: with `inicio` at 365 it runs from 165
    // to 360. The lower bound of 0 keeps it on the page when that column is near the left edge.
    resumo.element(QStringLiteral("qrltotal_geral")).rect = {std::max(0.0, inicio - 200), 4, 195, 13};
    // The three region boxes under the sums, with the window's figures.
    const Font titulo{QStringLiteral("Arial"), 8.25, true};
    const Font texto{QStringLiteral("Arial"), 8.25};
    const double largura = 175;
    const double topo = 24;
    const char* linhas[] = {"Itens ==>", "Quantidade ==>", "Total ==>"};
    const char* campos[] = {"itens", "quantidade", "total"};
    for (int g = 0; g < 3; ++g) {
        // Boxes 175 wide with a gap of 10 start at 0, 185 and 370.
        const double x = g * (largura + 10);
        resumo.add(Element::box(QStringLiteral("qrsregiao_") + QLatin1String(curva_abc_base::kRegioes[g]), {x, topo, largura, 62}));
        resumo.add(Element::label(QStringLiteral("qrlregiao_") + QLatin1String(curva_abc_base::kRegioes[g]),
                                  {x + 4, topo + 2, largura - 8, 13}, curva_abc_base::kTituloRegiaoImpresso[g], titulo));
        for (int i = 0; i < 3; ++i) {
            // The three lines fall at 41, 55 and 69, inside a box that runs from 24 to 86.
            const double y = topo + 17 + i * 14;
            resumo.add(Element::label(QStringLiteral("qrlrotulo_%1_%2").arg(QLatin1String(curva_abc_base::kRegioes[g])).arg(i),
                                      {x + 4, y, 80, 13}, QLatin1String(linhas[i]), texto));
            // Created with empty text; the name, such as "qrlitens_regiao_a", is what beforePrint
            // uses to find the element, so both patterns must change together.
            resumo.add(Element::label(QStringLiteral("qrl%1_regiao_%2")
                                          .arg(QLatin1String(campos[i]), QLatin1String(curva_abc_base::kRegioes[g])),
                                      {x + 84, y, largura - 90, 13}, {}, texto, Align::Right));
        }
    }
    // The boxes end at 86, which leaves 4 below them.
    resumo.height = topo + 66;
    // Copies the labels' text at print time, so the paper carries the figures of the latest run
    // already formatted. It captures the window, which must outlive the printing.
    resumo.beforePrint = [this](Band& b, Context&) {
        const char* campos_banda[] = {"itens", "quantidade", "total"};
        for (int g = 0; g < 3; ++g) {
            for (int i = 0; i < 3; ++i) {
                b.element(QStringLiteral("qrl%1_regiao_%2")
                              .arg(QLatin1String(campos_banda[i]), QLatin1String(curva_abc_base::kRegioes[g])))
                    .text = rotulos_[g][i]->text();
            }
        }
    };
}

}  // namespace zx::forms
