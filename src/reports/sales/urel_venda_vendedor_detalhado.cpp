/*
 * Lists what each seller sold, item by item, from receipts and from the product and service lines
 * of invoices, either sale by sale with commissions or by product group and subgroup. One table of
 * fields, kCampos, produces the three SELECT lists and the temporary table, and the loading loop
 * reads the result by position in it. While loading, filtra_dados works out the commission and
 * marks one line of each sale to carry the sale's amounts, which the sale layout then sums. The
 * grouping option decides both the index that sorts the rows and the layout that breaks them into
 * groups, so the two must change together. The filter builders name columns through the aliases V,
 * P, S and CL, which a query using them has to define.
 */
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/vendas_faturadas.h"

#include <QCheckBox>
#include <QDialog>

#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zx::relatorios_vendas {

// The column is written with alias V, which stands for the receipt in one part of the query and
// for the invoice in the others; both have EMISSAO.
forms::FiltroData filtro_data_venda_vendedor() {
    forms::FiltroData f;
    f.chave = QStringLiteral("data_venda");
    f.legenda = QStringLiteral("Data da Venda");
    f.rotulo = QStringLiteral("Emissão");
    f.coluna = QStringLiteral("V.EMISSAO");
    return f;
}

// Finds the key in a fixed table, copies what the filters have in common and then adjusts the ones
// that differ in name column, role or company. It returns at the first match, and an unknown key
// ends in an exception.
forms::FiltroCodigo filtro_venda_vendedor(const QString& chave) {
    struct Definicao {
        const char* chave;
        const char* legenda;
        const char* rotulo;
        const char* assunto;
        const char* tabela;
        // Alias and column that the filter tests. The alias must exist in each SELECT that
        // receives the filter text.
        const char* coluna;
        const char* tela;  // frmcons_<tela> and frmcad_<tela>
    };
    // The supplier is the product's (P), while route, city and line of business are the customer's
    // (CL). A supplier filter therefore picks items and not whole sales, which is why layoutVendas
    // hides the sale totals when it is used.
    static const Definicao definicoes[] = {
        {"vendedor", "Vendedor", "Vendedor", "Vendedor", "CAD_PESSOA", "V.VENDEDOR", "pessoa"},
        {"fornecedor", "Fornecedor", "Fornecedor", "Fornecedor", "CAD_PESSOA", "P.FORNECEDOR", "pessoa"},
        {"rota", "Rota", "Rota", "Rota do Cliente", "CAD_ROTA", "CL.CLI_ROTA", "rota"},
        {"cidade", "Cidade", "Cidade", "Cidade do Cliente", "CAD_CIDADE", "CL.CIDADE", "cidade"},
        {"ramo_atividade", "Ramo de Atividade", "Ramo Atividade", "Ramo de Atividade do Cliente",
         "CAD_RAMO_ATIVIDADE", "CL.CLI_RAMO_ATIVIDADE", "ramo_atividade"},
        {"grupo_produto", "Grupo do Produto", "Grupo do Produto", "Grupo do Produto", "CAD_GRUPO_PRODUTO",
         "S.GRUPO_PRODUTO", "grupo_produto"},
        {"subgrupo_produto", "SubGrupo do Produto", "Subgrupo do Produto", "Subgrupo do Produto",
         "CAD_SUBGRUPO_PRODUTO", "P.SUBGRUPO_PRODUTO", "subgrupo_produto"},
    };
    for (const Definicao& d : definicoes) {
        if (chave != QLatin1String(d.chave)) {
            continue;
        }
        forms::FiltroCodigo f;
        f.chave = chave;
        f.legenda = QString::fromUtf8(d.legenda);
        f.rotulo = QString::fromUtf8(d.rotulo);
        f.assunto = QString::fromUtf8(d.assunto);
        f.tabela = d.tabela;
        f.coluna = QLatin1String(d.coluna);
        f.tela_consulta = QStringLiteral("frmcons_") + QLatin1String(d.tela);
        f.tela_cadastro = QStringLiteral("frmcad_") + QLatin1String(d.tela);
        // Routes, cities, lines of business and people are the same for every company.
        f.por_empresa = chave == QLatin1String("grupo_produto") || chave == QLatin1String("subgrupo_produto");
        // Both are kept in CAD_PESSOA, so the table alone can't tell them apart; the role column
        // and the person type do.
        if (chave == QLatin1String("vendedor") || chave == QLatin1String("fornecedor")) {
            f.campo_nome = "NOME";
            const bool vendedor = chave == QLatin1String("vendedor");
            f.coluna_papel = vendedor ? "TIPO_VENDEDOR" : "TIPO_FORNECEDOR";
            f.papel = vendedor ? QStringLiteral("Vendedor") : QStringLiteral("Fornecedor");
            if (vendedor) {
                f.tipos_pessoa.vendedores = true;
                // A seller belongs to one company or, without one, to all.
                f.condicao_busca = "(VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL)";
            } else {
                f.tipos_pessoa.fornecedores = true;
                // F3 from a supplier filter registers a supplier.
                f.prepara_cadastro = forms::prepara_cadastro_fornecedor;
            }
        } else if (chave == QLatin1String("cidade")) {
            // Cities are described by NOME, as in the CI.NOME that kCampos selects.
            f.campo_nome = "NOME";
        } else if (chave == QLatin1String("subgrupo_produto")) {
            // Shown as "<group> / <subgroup>".
            f.campo_nome =
                "(SELECT G.DESCRICAO FROM CAD_GRUPO_PRODUTO G WHERE G.EMPRESA = CAD_SUBGRUPO_PRODUTO.EMPRESA "
                "AND G.CADASTRO = CAD_SUBGRUPO_PRODUTO.GRUPO_PRODUTO)";
            // The subselect in campo_nome yields only the group's description, tied to the outer
            // row by company and group code; the subgroup's own description is added here.
            f.complementos_descricao = {{QStringLiteral(" / "), "DESCRICAO"}};
        }
        return f;
    }
    // The keys are written in the code, so an unknown one is a programming error. It surfaces
    // while the declaration is being built, before the window exists.
    throw std::invalid_argument("filtro de venda por vendedor desconhecido: " + chave.toStdString());
}

namespace venda_vendedor_detalhado {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;
using TipoCampo = db::ColumnInfo::Type;

// Used in the declaration and in the registration, which must agree.
const QString kTela = QStringLiteral("frmrel_venda_vendedor_detalhado");
const QString kTitulo = QStringLiteral("Relatório da Venda dos Vendedores Detalhado");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// One field of the result with what each kind of sale line gives it: a coupon item, an
// invoice's product item, an invoice's service item.
struct CampoDetalhe {
    // Serves as the column alias in the SELECT and as the field name in the temporary table.
    const char* nome;
    TipoCampo tipo;
    // A length for text fields; the other types carry 0.
    int tamanho;
    // The three expressions of a field end up in the same column of the UNION ALL, so their types
    // have to be compatible.
    const char* cupom;
    const char* produto;
    const char* servico;
};
// The order is binding: entry i is column i of the result and is stored in the field of the same
// name. A new entry needs an expression for each of the three kinds. Invoices have no till, so
// CAIXA takes the fixed text NF for them, and a service's code and description go into the product
// fields.
const CampoDetalhe kCampos[] = {
    {"VENDEDOR", TipoCampo::Integer, 0, "V.VENDEDOR", "V.VENDEDOR", "V.VENDEDOR"},
    {"NOME_VENDEDOR", TipoCampo::String, 80, "VE.NOME", "VE.NOME", "VE.NOME"},
    {"ENDERECO_VENDEDOR", TipoCampo::String, 50, "VE.ENDERECO", "VE.ENDERECO", "VE.ENDERECO"},
    {"BAIRRO_VENDEDOR", TipoCampo::String, 50, "VE.BAIRRO", "VE.BAIRRO", "VE.BAIRRO"},
    {"CIDADE_VENDEDOR", TipoCampo::String, 50, "CI.NOME", "CI.NOME", "CI.NOME"},
    {"ESTADO_VENDEDOR", TipoCampo::String, 2, "CI.ESTADO", "CI.ESTADO", "CI.ESTADO"},
    {"CNPJ_CPF_VENDEDOR", TipoCampo::String, 18, "VE.CNPJ_CPF", "VE.CNPJ_CPF", "VE.CNPJ_CPF"},
    {"FONE_VENDEDOR", TipoCampo::String, 13, "VE.FONE_01", "VE.FONE_01", "VE.FONE_01"},
    {"CELULAR_VENDEDOR", TipoCampo::String, 13, "VE.CELULAR", "VE.CELULAR", "VE.CELULAR"},
    {"DOCUMENTO", TipoCampo::String, 2, "CAST('CF' AS VARCHAR(3))", "CAST('NF' AS VARCHAR(3))",
     "CAST('NF' AS VARCHAR(3))"},
    {"CAIXA", TipoCampo::String, 3, "V.CAIXA", "CAST('NF' AS VARCHAR(3))", "CAST('NF' AS VARCHAR(3))"},
    // A coupon's year stands in the invoice's series.
    {"SERIE", TipoCampo::Integer, 0, "V.ANO", "V.SERIE", "V.SERIE"},
    {"NUMERO", TipoCampo::Integer, 0, "V.NUMERO", "V.NUMERO", "V.NUMERO"},
    {"EMISSAO", TipoCampo::Date, 0, "V.EMISSAO", "V.EMISSAO", "V.EMISSAO"},
    {"CLIENTE", TipoCampo::Integer, 0, "V.CLIENTE", "V.CLIENTE", "V.CLIENTE"},
    {"NOME_CLIENTE", TipoCampo::String, 80, "CL.NOME", "CL.NOME", "CL.NOME"},
    {"TOTAL_VENDA", TipoCampo::Float, 0, "V.TOTAL_CUPOM_FISCAL", "V.TOTAL_NOTA", "V.TOTAL_NOTA"},
    {"PERCENTUAL_COMISSAO", TipoCampo::Float, 0, "V.PERCENTUAL_COMISSAO", "V.PERCENTUAL_COMISSAO",
     "V.PERCENTUAL_COMISSAO"},
    {"SEQ", TipoCampo::Integer, 0, "I.SEQ", "I.SEQ", "I.SEQ"},
    {"PRODUTO", TipoCampo::Integer, 0, "I.PRODUTO", "I.PRODUTO", "I.SERVICO"},
    {"CODIGO_BARRA", TipoCampo::String, 25, "I.CODIGO_BARRA", "I.CODIGO_BARRA", "I.CODIGO_BARRA"},
    {"DESCRICAO_PRODUTO", TipoCampo::String, 120, "I.DESCRICAO_PRODUTO", "I.DESCRICAO_PRODUTO",
     "I.DESCRICAO_SERVICO"},
    {"UNIDADE_PRODUTO", TipoCampo::String, 3, "I.UNIDADE_PRODUTO", "I.UNIDADE_PRODUTO", "I.UNIDADE_SERVICO"},
    {"QUANTIDADE", TipoCampo::Float, 0, "I.QUANTIDADE", "I.QUANTIDADE", "I.QUANTIDADE"},
    {"VALOR", TipoCampo::Float, 0, "I.VALOR", "I.VALOR", "I.VALOR"},
    {"TOTAL_PRODUTO", TipoCampo::Float, 0, "I.TOTAL", "I.TOTAL", "I.TOTAL"},
    {"GRUPO_PRODUTO", TipoCampo::Integer, 0, "S.GRUPO_PRODUTO", "S.GRUPO_PRODUTO", "S.GRUPO_PRODUTO"},
    {"DESCRICAO_GRUPO_PRODUTO", TipoCampo::String, 50, "G.DESCRICAO", "G.DESCRICAO", "G.DESCRICAO"},
    {"SUBGRUPO_PRODUTO", TipoCampo::Integer, 0, "P.SUBGRUPO_PRODUTO", "P.SUBGRUPO_PRODUTO", "P.SUBGRUPO_PRODUTO"},
    {"DESCRICAO_SUBGRUPO_PRODUTO", TipoCampo::String, 50, "S.DESCRICAO", "S.DESCRICAO", "S.DESCRICAO"},
};

// The joins after each kind's own tables: the product with its subgroup and group, the
// seller with the seller's city, the customer.
const char* const kJuntas = R"sql(
  LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO S ON (S.EMPRESA = P.EMPRESA AND S.CADASTRO = P.SUBGRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO)
  LEFT OUTER JOIN CAD_PESSOA VE ON (VE.CADASTRO = V.VENDEDOR)
  LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = VE.CIDADE)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = V.CLIENTE))sql";
const char* const kDeCupons = R"sql(
  FROM MOV_CUPOM_FISCAL V
  JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = V.EMPRESA AND I.CAIXA = V.CAIXA AND I.ANO = V.ANO AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO))sql";
// NA is joined through the invoice's first nature, not the item's, and gives the invoice condition
// the alias it is built with.
const char* const kDeProdutos = R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = V.NATUREZA_OPERACAO_01))sql";
// Services are looked up in CAD_PRODUTO by their code. That gives them a P like the other kinds,
// so the joins to subgroup and group and the filters on P and S apply to them unchanged.
const char* const kDeServicos = R"sql(
  FROM MOV_NOTA_FISCAL_VENDA V
  JOIN MOV_IT_NOTA_VENDA_SERVICO I ON (I.EMPRESA = V.EMPRESA AND I.SERIE = V.SERIE AND I.NUMERO = V.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.SERVICO)
  LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = V.EMPRESA AND NA.CADASTRO = V.NATUREZA_OPERACAO_01))sql";

// Once per sale: the sale's total and commission ride on its first item line only, so the
// seller's and the report's sums add each sale once however many items it has.
const char* const kBaseVenda = "BASE_VENDA";
const char* const kComissaoVenda = "COMISSAO_VENDA";

// The argument is a pointer to one of the three expression members and picks the kind of sale
// line. For receipts the result starts "SELECT V.VENDEDOR VENDEDOR, VE.NOME NOME_VENDEDOR". Since
// all three lists walk the same table, their columns match one to one.
std::string selecao(const char* CampoDetalhe::*coluna) {
    std::string s = "SELECT ";
    for (const CampoDetalhe& c : kCampos) {
        // The entry's address tells whether it is the first one, which takes no comma before it.
        s += std::string(&c == kCampos ? "" : ", ") + c.*coluna + " " + c.nome;
    }
    return s;
}

// The constructor finds the check boxes by names built on the keys given here, such as
// cbfiltrar_grupo_produto, so the two must be kept in line.
forms::DeclaracaoRelatorio declaracao_detalhado() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = QStringLiteral("Relatório da Venda dos Vendedores (Detalhado)");
    d.caminho = forms::Caminho::B;
    d.texto_progresso = QStringLiteral("Filtrando as Vendas. Aguarde...");
    // The same alias that the three FROM clauses give to the sale's header table.
    d.alias = QStringLiteral("V");
    d.datas = {filtro_data_venda_vendedor()};
    for (const char* chave : {"vendedor", "fornecedor", "rota", "cidade", "ramo_atividade", "grupo_produto",
                              "subgrupo_produto"}) {
        d.codigos.push_back(filtro_venda_vendedor(QLatin1String(chave)));
    }
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"), false}}},
                {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), false, {}}};
    return d;
}

// Places the report's texts: captions, row fields and totals, in design pixels.
struct Pena {
    // Held by reference, so the band must outlive the pen. The methods return the element they
    // added, which lets the layouts hide it or change it afterwards.
    Band& banda;
    Font fonte;
    Element& rotulo(const QString& nome, double x, double y, double w, const QString& texto,
                    Align a = Align::Left) {
        return banda.add(Element::label(nome, {x, y, w, 12}, texto, fonte, a));
    }
    // The name does double duty: campo("NUMERO", ...) creates the element qrdnumero and reads the
    // field NUMERO.
    Element& campo(const char* nome, double x, double y, double w, Align a = Align::Left, const QString& mascara = {}) {
        const QString n = QString::fromLatin1(nome);
        return banda.add(Element::dataField(QStringLiteral("qrd") + n.toLower(), {x, y, w, 12}, n, fonte, a, mascara));
    }
    // The name must be that of a total already registered with addTotal; the element gets the same
    // name with qrt in front.
    Element& total(const QString& nome, double x, double y, double w, const QString& mascara) {
        return banda.add(Element::totalField(QStringLiteral("qrt") + nome, {x, y, w, 12}, nome, mascara, fonte,
                                             Align::Right));
    }
    void regra(const QString& nome, double y, double w) { banda.add(Element::line(nome, {0, y}, {w, y})); }
};

class Tfrmrel_venda_vendedor_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_vendedor_detalhado(QWidget* pai) : forms::JanelaRelatorio(declaracao_detalhado(), pai) {
        // The base constructor has already built the check boxes from the declaration, so they can
        // be looked up by name here.
        nenhum_ = findChild<QCheckBox*>(QStringLiteral("cbagrupar_nenhum"));
        grupo_subgrupo_ = findChild<QCheckBox*>(QStringLiteral("cbagrupar_grupo_subgrupo"));
        grupo_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        subgrupo_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        // Exactly one way of grouping: unticking the ticked one goes back to "Nenhum".
        for (QCheckBox* cb : {nenhum_, grupo_subgrupo_}) {
            connect(cb, &QCheckBox::clicked, this, [this] {
                // Tied to clicked, which setChecked doesn't emit, so ticking the box here doesn't
                // call this function again.
                if (!nenhum_->isChecked() && !grupo_subgrupo_->isChecked()) {
                    nenhum_->setChecked(true);
                }
            });
        }
        // The product group and subgroup filter only the grouped listing.
        connect(grupo_subgrupo_, &QCheckBox::toggled, this, [this] { liberaGrupos(); });
        // A group or a subgroup, not both.
        connect(grupo_, &QCheckBox::clicked, this, [this] { exclui(grupo_, subgrupo_); });
        // The mirror of the connection above: the box just clicked wins and the other is unticked.
        connect(subgrupo_, &QCheckBox::clicked, this, [this] { exclui(subgrupo_, grupo_); });
        // No signal has fired yet, so the first call is made by hand to match the two filters to
        // the initial grouping.
        liberaGrupos();
    }

protected:
    // The first fields come from kCampos, so the query and the table can't disagree on names. The
    // three added afterwards are computed while loading and have no column in the SELECT.
    void define_tbtemp(db::ClientDataSet& t) override {
        for (const CampoDetalhe& c : kCampos) {
            t.addFieldDef({c.nome, c.tipo, c.tamanho});
        }
        t.addFieldDef({"VALOR_COMISSAO", TipoCampo::Float});
        t.addFieldDef({kBaseVenda, TipoCampo::Float});
        t.addFieldDef({kComissaoVenda, TipoCampo::Float});
        // The name sorts the sellers and the code keeps two of the same name apart. The sale's
        // four identifying fields follow, so the lines of one sale stay together and its group
        // isn't split; SEQ then orders the items.
        t.addIndex("IDXVENDEDOR", "NOME_VENDEDOR;VENDEDOR;EMISSAO;CAIXA;DOCUMENTO;SERIE;NUMERO;SEQ");
        // Seller, group and subgroup come in the same order as the levels of layoutGrupo. If they
        // differed, a group would close and open again several times.
        t.addIndex("IDXGRUPO_PRODUTO",
                   "NOME_VENDEDOR;VENDEDOR;GRUPO_PRODUTO;SUBGRUPO_PRODUTO;EMISSAO;CAIXA;DOCUMENTO;SERIE;NUMERO;SEQ");
    }

    // Clearing the form may change the grouping option, so the product filters are matched to it
    // again.
    void limpa_membro() override { liberaGrupos(); }

    void filtra_dados() override {
        const CondicaoSql cupons = cupons_faturados("V", QStringLiteral("RV"), "I");
        const CondicaoSql notas = notas_faturadas("V", "NA", true);
        // The same filter text goes into all three SELECTs. It has to open the WHERE, since
        // nothing before it does and the conditions after it only extend it.
        const std::string filtro = filtro_relatorio.toStdString();
        // Every item line of the three kinds in one pass; UNION ALL keeps a product line and a
        // service line that happen to agree in every column.
        auto st = prepara(selecao(&CampoDetalhe::cupom) + kDeCupons + kJuntas + filtro + cupons.texto +
                          "\nUNION ALL\n" + selecao(&CampoDetalhe::produto) + kDeProdutos + kJuntas + filtro +
                          notas.texto + "\nUNION ALL\n" + selecao(&CampoDetalhe::servico) + kDeServicos + kJuntas +
                          filtro + notas.texto);
        // One statement carries the parameters of both conditions. The text of notas appears
        // twice, but its parameters are named and are bound once.
        vincula(*st, cupons);
        vincula(*st, notas);
        st->execute();

        db::ClientDataSet& t = tbtemp();
        // Rows are loaded with no index active; the final order is set after the loop.
        t.setIndexName({});
        const int n = static_cast<int>(std::size(kCampos));
        std::vector<db::Field*> campos;
        for (int i = 0; i < n; ++i) {
            // The fields are looked up once and kept by position, so the loop doesn't search by
            // name for each column of each row.
            campos.push_back(&t.fieldByName(kCampos[i].nome));
        }
        db::Field& comissao = t.fieldByName("VALOR_COMISSAO");
        db::Field& base_venda = t.fieldByName(kBaseVenda);
        db::Field& comissao_venda = t.fieldByName(kComissaoVenda);
        // The sales already met, each identified by document kind, till, series and number. The
        // kind is part of the key because a receipt and an invoice may share the other numbers.
        std::set<std::tuple<QString, QString, qint64, qint64>> vendas;
        while (st->next()) {
            t.append();
            for (int i = 0; i < n; ++i) {
                if (kCampos[i].tipo == TipoCampo::Float) {
                    // Quantities keep three decimals, amounts two.
                    const bool quantidade = std::string_view(kCampos[i].nome) == "QUANTIDADE";
                    campos[static_cast<std::size_t>(i)]->setValue(arredonda(st->field(i).asDouble(), quantidade ? 3 : 2));
                } else {
                    campos[static_cast<std::size_t>(i)]->setValue(st->field(i));
                }
            }
            // From the stored (rounded) total and percentage.
            const double total = t.fieldByName("TOTAL_VENDA").asFloat();
            // A total of 200.00 at 5 percent gives 10.00. The value is repeated on each line of
            // the sale and so must not be summed from this field.
            const double valor = arredonda(t.fieldByName("PERCENTUAL_COMISSAO").asFloat() / 100 * total);
            comissao.setValue(valor);
            // emplace reports true only the first time a sale is met. With three items and a total
            // of 200.00, BASE_VENDA receives 200, 0 and 0, so the seller's sum is 200 and not 600.
            // Product and service lines of one invoice share the key, so the invoice counts once
            // across both kinds.
            const bool primeira =
                vendas.emplace(t.fieldByName("DOCUMENTO").asString(), t.fieldByName("CAIXA").asString(),
                               t.fieldByName("SERIE").asInt64(), t.fieldByName("NUMERO").asInt64())
                    .second;
            // Any line of the sale could carry the amount, because the seller comes from the
            // sale's header and all its lines fall in the same seller's group.
            base_venda.setValue(primeira ? total : 0.0);
            comissao_venda.setValue(primeira ? valor : 0.0);
            t.post();
        }
        // Must follow the same test that ajusta_relatorio uses to choose the layout.
        t.setIndexName(agrupado() ? "IDXGRUPO_PRODUTO" : "IDXVENDEDOR");
        t.first();
    }

    // Empties the frame's bands but keeps them: both layouts add their own elements to detalhe and
    // resumo, so the clearing has to come first.
    void ajusta_relatorio(report::Report& r) override {
        const double w = r.page.contentWidthPx();
        // The frame's column band and summary give way to this report's own.
        r.band(QStringLiteral("colunas")).visible = false;
        r.band(QStringLiteral("detalhe")).elements.clear();
        Band& resumo = r.band(QStringLiteral("resumo"));
        resumo.elements.clear();
        resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
        if (agrupado()) {
            layoutGrupo(r, w);
        } else {
            layoutVendas(r, w);
        }
    }

private:
    bool agrupado() const { return grupo_subgrupo_->isChecked(); }
    // A filter counts as used when its parameter is present; the names are the filter keys in
    // capitals.
    bool filtrou(const char* parametro) const { return parametros().count(parametro) > 0; }

    void liberaGrupos() {
        const bool livre = grupo_subgrupo_->isChecked();
        for (QCheckBox* cb : {grupo_, subgrupo_}) {
            // The click has to come before setEnabled(false), since Qt ignores click() on a
            // disabled button. It also emits clicked, but exclui then finds the box unticked and
            // does nothing.
            if (!livre && cb->isChecked()) {
                cb->click();  // unticked as the user would, so its fields hide
            }
            cb->setEnabled(livre);
        }
    }

    // The first box is the one just clicked. Clicking the other calls this function again with the
    // roles swapped, and it stops there because that box is no longer ticked.
    static void exclui(QCheckBox* marcado, QCheckBox* outro) {
        if (marcado->isChecked() && outro->isChecked()) {
            outro->click();
        }
    }

    // The seller's own lines, at the top of each seller's group in both layouts.
    static double cabecalhoVendedor(Band& b, const Font& rotulos, const Font& valores) {
        Pena r{b, rotulos};
        Pena v{b, valores};
        r.rotulo(QStringLiteral("qrlvendedor"), 0, 2, 75, QStringLiteral("Vendedor..:"));
        v.campo("VENDEDOR", 75, 2, 40, Align::Right);
        v.campo("NOME_VENDEDOR", 120, 2, 300);
        r.rotulo(QStringLiteral("qrlendereco"), 0, 14, 75, QStringLiteral("Endereço..:"));
        v.campo("ENDERECO_VENDEDOR", 75, 14, 330);
        r.rotulo(QStringLiteral("qrlbairro"), 420, 14, 60, QStringLiteral("Bairro...:"));
        v.campo("BAIRRO_VENDEDOR", 480, 14, 230);
        r.rotulo(QStringLiteral("qrlcidade"), 0, 26, 75, QStringLiteral("Cidade....:"));
        v.campo("CIDADE_VENDEDOR", 75, 26, 330);
        r.rotulo(QStringLiteral("qrlestado"), 420, 26, 60, QStringLiteral("Estado...:"));
        v.campo("ESTADO_VENDEDOR", 480, 26, 40);
        r.rotulo(QStringLiteral("qrlfone"), 0, 38, 75, QStringLiteral("Fone......:"));
        v.campo("FONE_VENDEDOR", 75, 38, 120);
        r.rotulo(QStringLiteral("qrlcelular"), 205, 38, 60, QStringLiteral("Celular..:"));
        v.campo("CELULAR_VENDEDOR", 265, 38, 140);
        r.rotulo(QStringLiteral("qrlcnpj_cpf"), 420, 38, 60, QStringLiteral("CNPJ/CPF.:"));
        v.campo("CNPJ_CPF_VENDEDOR", 485, 38, 150);
        // The y where the caller may start its column captions: the last row runs from 38 to 50,
        // and 4 pixels are left free.
        return 54;
    }

    // "Nenhum": seller, sale and its items, with the base and commission added once per sale.
    void layoutVendas(report::Report& r, double w) {
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const Font normal{QStringLiteral("Arial"), 7.5};
        const Font linha{QStringLiteral("Arial"), 6.75};
        // TOTAL_VENDA and the commission refer to the whole sale, including items of other
        // suppliers. With a supplier filter those columns are hidden and the items' own total
        // takes their place.
        const bool fornecedor = filtrou("FORNECEDOR");

        report::Group& gv = r.addGroup(QStringLiteral("vendedor"), QStringLiteral("VENDEDOR"));
        report::Group& gs = r.addGroup(QStringLiteral("venda"), {});
        // No single field identifies a sale, so four are joined. The separator keeps series 1
        // number 23 ("1|23") apart from series 12 number 3 ("12|3").
        gs.key = [](Context& c) {
            return QVariant(c.text(QStringLiteral("DOCUMENTO")) + u'|' + c.text(QStringLiteral("CAIXA")) + u'|' +
                            c.text(QStringLiteral("SERIE")) + u'|' + c.text(QStringLiteral("NUMERO")));
        };
        r.addTotal(QStringLiteral("quantidade_vendedor"), QStringLiteral("QUANTIDADE"), &gv);
        // Summed from the once-per-sale fields. Using TOTAL_VENDA here would add a sale once for
        // each of its items.
        r.addTotal(QStringLiteral("base_vendedor"), QString::fromLatin1(kBaseVenda), &gv);
        r.addTotal(QStringLiteral("comissao_vendedor"), QString::fromLatin1(kComissaoVenda), &gv);
        r.addTotal(QStringLiteral("produtos_vendedor"), QStringLiteral("TOTAL_PRODUTO"), &gv);
        r.addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("QUANTIDADE"));
        r.addTotal(QStringLiteral("base_geral"), QString::fromLatin1(kBaseVenda));
        r.addTotal(QStringLiteral("comissao_geral"), QString::fromLatin1(kComissaoVenda));

        // Must hold the seller's 54 pixels, two rows of captions and the rule at y 81.
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_vendedor"), 84, &gv);
        const double y = cabecalhoVendedor(cab, negrito, normal);
        Pena c{cab, negrito};
        c.rotulo(QStringLiteral("qrldoc"), 0, y, 25, QStringLiteral("Doc"));
        c.rotulo(QStringLiteral("qrlserie"), 28, y, 40, QStringLiteral("Série"), Align::Right);
        c.rotulo(QStringLiteral("qrlnumero"), 72, y, 58, QStringLiteral("Número"), Align::Right);
        c.rotulo(QStringLiteral("qrlemissao"), 135, y, 60, QStringLiteral("Emissão"));
        c.rotulo(QStringLiteral("qrlcliente"), 198, y, 42, QStringLiteral("Cliente"), Align::Right);
        c.rotulo(QStringLiteral("qrlnome_cliente"), 245, y, 195, QStringLiteral("Nome do Cliente"));
        c.rotulo(QStringLiteral("qrlpercentual_comissao"), 445, y, 60, QStringLiteral("% Comissão"), Align::Right)
            .visible = !fornecedor;
        c.rotulo(QStringLiteral("qrltotal_venda"), 510, y, 90, QStringLiteral("Total Venda"), Align::Right).visible =
            !fornecedor;
        c.rotulo(QStringLiteral("qrlvalor_comissao"), 605, y, 85, QStringLiteral("Comissão"), Align::Right).visible =
            !fornecedor;
        // The second caption row shares its x positions and widths with the item fields of the
        // detail band below; move both together.
        c.rotulo(QStringLiteral("qrlproduto"), 72, y + 13, 58, QStringLiteral("Cadastro"), Align::Right);
        c.rotulo(QStringLiteral("qrldescricao_produto"), 135, y + 13, 265, QStringLiteral("Descrição do Produto"));
        c.rotulo(QStringLiteral("qrlunidade_produto"), 405, y + 13, 25, QStringLiteral("UN"));
        c.rotulo(QStringLiteral("qrlquantidade"), 435, y + 13, 65, QStringLiteral("Quantidade"), Align::Right);
        c.rotulo(QStringLiteral("qrlvalor"), 505, y + 13, 60, QStringLiteral("Valor"), Align::Right);
        c.rotulo(QStringLiteral("qrltotal_produto"), 570, y + 13, 70, QStringLiteral("Total"), Align::Right);
        c.regra(QStringLiteral("qrlinha_vendedor"), y + 27, w);

        Band& venda = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_venda"), 13, &gs);
        Pena v{venda, normal};
        v.campo("DOCUMENTO", 0, 1, 25);
        v.campo("SERIE", 28, 1, 40, Align::Right);
        v.campo("NUMERO", 72, 1, 58, Align::Right);
        v.campo("EMISSAO", 135, 1, 60);
        v.campo("CLIENTE", 198, 1, 42, Align::Right);
        v.campo("NOME_CLIENTE", 245, 1, 195);
        v.campo("PERCENTUAL_COMISSAO", 445, 1, 60, Align::Right, kDinheiro).visible = !fornecedor;
        // The header shows TOTAL_VENDA and not BASE_VENDA: it prints from one line of the sale,
        // which after sorting may be one that holds zero, while TOTAL_VENDA is on all of them.
        v.campo("TOTAL_VENDA", 510, 1, 90, Align::Right, kDinheiro).visible = !fornecedor;
        v.campo("VALOR_COMISSAO", 605, 1, 85, Align::Right, kDinheiro).visible = !fornecedor;

        Pena d{r.band(QStringLiteral("detalhe")), linha};
        d.campo("PRODUTO", 72, 0, 58, Align::Right);
        d.campo("DESCRICAO_PRODUTO", 135, 0, 265);
        d.campo("UNIDADE_PRODUTO", 405, 0, 25);
        d.campo("QUANTIDADE", 435, 0, 65, Align::Right, kQuantidade);
        d.campo("VALOR", 505, 0, 60, Align::Right, kDinheiro);
        d.campo("TOTAL_PRODUTO", 570, 0, 70, Align::Right, kDinheiro);

        // The sale's footer is added before the seller's, so the inner group closes first.
        Band& fimVenda = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_venda"), 4, &gs);
        Element regra = Element::line(QStringLiteral("qrlinha_venda"), {0, 2}, {w, 2});
        regra.dashed = true;
        fimVenda.add(regra);

        Band& fimVendedor = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_vendedor"), 20, &gv);
        Pena f{fimVendedor, negrito};
        // Left blank here; beforePrint writes the current seller's name.
        f.rotulo(QStringLiteral("qrlnome_vendedor_total"), 0, 4, 430, {}, Align::Right);
        f.total(QStringLiteral("quantidade_vendedor"), 435, 4, 65, kDinheiro);
        // The sale total spans x 510 to 600 and the supplier's product total 570 to 640, so they
        // would overlap. Their opposite visibility ensures that just one of them prints.
        f.total(QStringLiteral("base_vendedor"), 510, 4, 90, kDinheiro).visible = !fornecedor;
        f.total(QStringLiteral("comissao_vendedor"), 605, 4, 85, kDinheiro).visible = !fornecedor;
        // With a supplier the seller's items of that supplier, not the sales, are what counts.
        f.total(QStringLiteral("produtos_vendedor"), 570, 4, 70, kDinheiro).visible = fornecedor;
        fimVendedor.add(Element::line(QStringLiteral("qrlinha_total_vendedor"), {0, 18}, {w, 18}));
        fimVendedor.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlnome_vendedor_total")).text =
                c.text(QStringLiteral("NOME_VENDEDOR")) + QStringLiteral(" ==>");
        };

        Pena s{r.band(QStringLiteral("resumo")), negrito};
        // With a supplier filter, the quantity is the only general total that remains visible.
        s.rotulo(QStringLiteral("qrltotal_geral"), 0, 4, 430, QStringLiteral("TOTAL GERAL ==>"), Align::Right);
        s.total(QStringLiteral("quantidade_geral"), 435, 4, 65, kDinheiro);
        s.total(QStringLiteral("base_geral"), 510, 4, 90, kDinheiro).visible = !fornecedor;
        s.total(QStringLiteral("comissao_geral"), 605, 4, 85, kDinheiro).visible = !fornecedor;
    }

    // "Grupo / SubGrupo": each seller's items by product group and subgroup, no commissions.
    void layoutGrupo(report::Report& r, double w) {
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const Font normal{QStringLiteral("Arial"), 7.5};
        const Font linha{QStringLiteral("Arial"), 6.75};

        struct Nivel {
            const char* nome;
            const char* chave;
            const char* rotulo;
        };
        // From the outermost level to the innermost. The positions are used below: grupos[0] is
        // the seller, grupos[1] the group and grupos[2] the subgroup.
        const Nivel niveis[] = {{"vendedor", "VENDEDOR", "T.O.T.A.L.  V.E.N.D.E.D.O.R.==>"},
                                {"grupo", "GRUPO_PRODUTO", "T.O.T.A.L.  G.R.U.P.O.==>"},
                                {"subgrupo", "SUBGRUPO_PRODUTO", "T.O.T.A.L.  S.U.B.G.R.U.P.O.==>"}};
        std::vector<report::Group*> grupos;
        for (const Nivel& n : niveis) {
            report::Group& g = r.addGroup(QLatin1String(n.nome), QLatin1String(n.chave));
            r.addTotal(QStringLiteral("quantidade_") + QLatin1String(n.nome), QStringLiteral("QUANTIDADE"), &g);
            // TOTAL_PRODUTO belongs to the single item, so it can be added at each level without
            // counting anything twice. The sale's total could not, since one sale may spread over
            // several groups.
            r.addTotal(QStringLiteral("total_") + QLatin1String(n.nome), QStringLiteral("TOTAL_PRODUTO"), &g);
            grupos.push_back(&g);
        }
        r.addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("QUANTIDADE"));
        r.addTotal(QStringLiteral("total_geral"), QStringLiteral("TOTAL_PRODUTO"));

        // Lower than in the other layout, as it has a single caption row: 54 for the seller, then
        // the rule at y 68.
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_vendedor"), 72, grupos[0]);
        const double y = cabecalhoVendedor(cab, negrito, normal);
        Pena c{cab, negrito};
        c.rotulo(QStringLiteral("qrlemissao"), 0, y, 55, QStringLiteral("Emissão"));
        c.rotulo(QStringLiteral("qrlproduto"), 60, y, 50, QStringLiteral("Cadastro"), Align::Right);
        c.rotulo(QStringLiteral("qrldescricao_produto"), 115, y, 300, QStringLiteral("Descrição do Produto"));
        c.rotulo(QStringLiteral("qrlunidade_produto"), 420, y, 25, QStringLiteral("UN"));
        c.rotulo(QStringLiteral("qrlquantidade"), 450, y, 70, QStringLiteral("Quantidade"), Align::Right);
        c.rotulo(QStringLiteral("qrlvalor"), 525, y, 80, QStringLiteral("Valor"), Align::Right);
        c.rotulo(QStringLiteral("qrltotal_produto"), 610, y, 90, QStringLiteral("Total"), Align::Right);
        c.regra(QStringLiteral("qrlinha_vendedor"), y + 14, w);

        Band& grupo = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_grupo"), 14, grupos[1]);
        Pena g{grupo, negrito};
        g.campo("GRUPO_PRODUTO", 0, 1, 40, Align::Right);
        g.campo("DESCRICAO_GRUPO_PRODUTO", 45, 1, 300);
        Band& subgrupo = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_subgrupo"), 14, grupos[2]);
        Pena sg{subgrupo, normal};
        // Starts 20 pixels to the right of the group's code, to show the nesting.
        sg.campo("SUBGRUPO_PRODUTO", 20, 1, 40, Align::Right);
        sg.campo("DESCRICAO_SUBGRUPO_PRODUTO", 65, 1, 300);

        Pena d{r.band(QStringLiteral("detalhe")), linha};
        // The date goes on the item line because this layout has no sale header to carry it.
        d.campo("EMISSAO", 0, 0, 55);
        d.campo("PRODUTO", 60, 0, 50, Align::Right);
        d.campo("DESCRICAO_PRODUTO", 115, 0, 300);
        d.campo("UNIDADE_PRODUTO", 420, 0, 25);
        d.campo("QUANTIDADE", 450, 0, 70, Align::Right, kQuantidade);
        d.campo("VALOR", 525, 0, 80, Align::Right, kDinheiro);
        d.campo("TOTAL_PRODUTO", 610, 0, 90, Align::Right, kDinheiro);

        // Footers from the innermost level out.
        for (int i = 2; i >= 0; --i) {
            const QString nome = QLatin1String(niveis[i].nome);
            // The totals named after the level were registered with its group above, so each
            // footer prints the sums of its own level.
            Band& b = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_") + nome, 18, grupos[static_cast<std::size_t>(i)]);
            Pena f{b, negrito};
            b.add(Element::line(QStringLiteral("qrlinha_") + nome + QStringLiteral("_total"), {250, 1}, {w, 1}));
            f.rotulo(QStringLiteral("qrltotal_") + nome, 200, 4, 245, QString::fromLatin1(niveis[i].rotulo), Align::Right);
            f.total(QStringLiteral("quantidade_") + nome, 450, 4, 70, kQuantidade);
            f.total(QStringLiteral("total_") + nome, 610, 4, 90, kDinheiro);
        }

        // Hiding this band also hides the rule that ajusta_relatorio drew in it.
        Band& resumo = r.band(QStringLiteral("resumo"));
        Pena s{resumo, negrito};
        s.rotulo(QStringLiteral("qrltotal_geral"), 200, 4, 245, QStringLiteral("T.O.T.A.L.  G.E.R.A.L.==>"), Align::Right);
        s.total(QStringLiteral("quantidade_geral"), 450, 4, 70, kQuantidade);
        s.total(QStringLiteral("total_geral"), 610, 4, 90, kDinheiro);
        // One seller's report has no general total.
        resumo.visible = !filtrou("VENDEDOR");
    }

    // Children of the window, found in the constructor; Qt deletes them with it, so they must not
    // be deleted here.
    QCheckBox* nenhum_ = nullptr;
    QCheckBox* grupo_subgrupo_ = nullptr;
    QCheckBox* grupo_ = nullptr;
    QCheckBox* subgrupo_ = nullptr;
};

}  // namespace venda_vendedor_detalhado

void registra_venda_vendedor_detalhado() {
    using venda_vendedor_detalhado::kTela;
    // The function builds a window only when it is called, and the caller takes ownership of it.
    registerScreen(kTela, venda_vendedor_detalhado::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<venda_vendedor_detalhado::Tfrmrel_venda_vendedor_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_vendas
