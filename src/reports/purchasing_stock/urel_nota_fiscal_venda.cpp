// The sales invoices summed up: one line per invoice with the quantity of its product and
// service items, plain, by customer or by carrier.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/filtros_relatorio.h"
#include "forms/relatorio.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"
#include "reports/sales/notas_venda.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QStringList>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace nota_fiscal_venda_resumido {

using report::Align;

// The screen's key: declaracao_resumido() puts it in the declaration and
// registra_nota_fiscal_venda() registers the window under it, so both uses come from this one
// constant.
const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_resumido");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais de Venda Resumido");
const QString kNotas = QStringLiteral("Notas Fiscais");

// An invoice without product or without service items has no sum of that kind: it counts 0.
const char* const kSelecao = R"sql( SELECT Q.*, Q.INP_QUANTIDADE + Q.INS_QUANTIDADE AS QUANTIDADE
 FROM (SELECT N.SERIE N_SERIE, N.NUMERO N_NUMERO, N.EMISSAO N_EMISSAO, N.CLIENTE N_CLIENTE, N.NOME_CLIENTE
        N_NOME_CLIENTE, N.NOME_CONTATO N_NOME_CONTATO, N.VENDEDOR N_VENDEDOR, N.NOME_VENDEDOR N_NOME_VENDEDOR,
        N.TOTAL_NOTA N_TOTAL_NOTA, N.STATUS N_STATUS, N.TOTAL_PRODUTO N_TOTAL_PRODUTO, N.TRANSPORTADORA
        N_TRANSPORTADORA, N.NOME_TRANSPORTADORA N_NOME_TRANSPORTADORA,
        COALESCE((SELECT SUM(INP.QUANTIDADE)
         FROM MOV_IT_NOTA_VENDA_PRODUTO INP
         WHERE INP.EMPRESA = N.EMPRESA
           AND INP.SERIE = N.SERIE
           AND INP.NUMERO = N.NUMERO), 0) INP_QUANTIDADE,
        COALESCE((SELECT SUM(INS.QUANTIDADE)
         FROM MOV_IT_NOTA_VENDA_SERVICO INS
         WHERE INS.EMPRESA = N.EMPRESA
           AND INS.SERIE = N.SERIE
           AND INS.NUMERO = N.NUMERO), 0) INS_QUANTIDADE
 FROM MOV_NOTA_FISCAL_VENDA N
 LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = N.EMPRESA
                                         AND NA.CADASTRO = N.NATUREZA_OPERACAO_01))sql";

// A status box of " Listar ": its word in the filter band and the statuses it keeps.
struct StatusNota {
    // The object name of the check box. declaracao_resumido() creates the box under it, and the
    // window later finds and reads the box by the same text.
    const char* caixa;
    const char* legenda;
    const char* palavra;
    // The N.STATUS texts that one tick stands for. They are compared for equality, so they must
    // match the stored status letter by letter.
    std::vector<const char*> status;
};
// This table drives the creation of the boxes, their visibility, the SQL condition and the filter
// band marks. The order matters: the first kStatusSemNfe rows are the ones shown without NF-e, so
// a new NF-e status belongs after them. The two fixed texts in monta_status() repeat these words
// by hand and have to be changed along with the table.
const StatusNota kStatus[] = {
    {"cblistar_nota_fiscal_pendente", "Notas Fiscais Pendentes", "Pendente", {"Pendente", "NFE Pendente", "NFSE Pendente"}},
    {"cblistar_nota_fiscal_faturada", "Notas Fiscais Faturadas", "Faturada",
     {"Faturada", "NFE Autorizada", "NFSE Autorizada"}},
    {"cblistar_nota_fiscal_cancelada", "Notas Fiscais Canceladas", "Cancelada",
     {"Cancelada", "NFE Cancelada", "NFSE Cancelada"}},
    {"cblistar_nota_fiscal_gerada", "Notas Fiscais Geradas", "Gerada", {"NFE Gerada", "NFSE Gerada"}},
    {"cblistar_nota_fiscal_enviada", "Notas Fiscais Enviadas", "Enviada", {"NFE Enviada", "NFSE Enviada"}},
    {"cblistar_nota_fiscal_inutilizada", "Notas Fiscais Inutilizadas", "Inutilizada",
     {"NFE Inutilizada", "NFSE Inutilizada"}},
};
// The boxes a company without NF-e sees.
constexpr int kStatusSemNfe = 3;

// Also the starting point of declaracao_detalhado(), which takes over the date range, the status
// boxes and the ordering. A change here therefore reaches both windows.
forms::DeclaracaoRelatorio declaracao_resumido() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("N");
    d.recarrega_sessao = true;

    forms::FiltroData emissao;
    emissao.chave = QStringLiteral("data_emissao");
    emissao.legenda = QStringLiteral("Data da Emissão");
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    emissao.nome_final = QStringLiteral("Data Final da Emissão");
    emissao.coluna = QStringLiteral("N.EMISSAO");
    d.datas = {emissao};

    forms::FiltroCodigo vendedor = relatorios_vendas::filtro_venda_vendedor(QStringLiteral("vendedor"));
    vendedor.coluna = QStringLiteral("N.VENDEDOR");
    vendedor.papel_ao_filtrar = false;
    // The positions count: declaracao_detalhado() picks customer, seller and carrier as
    // codigos[0], [1] and [2]. A filter inserted before them would shift what the detailed report
    // takes over.
    d.codigos = {notas_venda::filtro_cliente_nota(QStringLiteral("N.CLIENTE")), vendedor,
                 notas_venda::filtro_transportadora_nota(QStringLiteral("N.TRANSPORTADORA")),
                 notas_venda::filtro_natureza_nota(QStringLiteral("N.NATUREZA_OPERACAO_01"))};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusNota& s : kStatus) {
        // Faturada is the one box that starts ticked, so an untouched window lists invoices with
        // the statuses Faturada, NFE Autorizada and NFSE Autorizada.
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                 QLatin1String(s.palavra) == QLatin1String("Faturada")});
    }
    // The grouping has to stay at index 1 with Transportadora as its last choice:
    // declaracao_detalhado() removes that choice with opcoes[1].opcoes.pop_back().
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false},
                  {QStringLiteral("cbagrupar_transportadora"), QStringLiteral("Transportadora"), false}}},
                forms::ordem_numerica_alfabetica()};
    d.contagem = kNotas;
    return d;
}

enum class Leiaute { Simples, Cliente, Transportadora };

// The columns of a layout; the total is the products' with "Total dos Produtos".
std::vector<forms::ColunaRelatorio> colunas(Leiaute l, bool produtos) {
    // The second value of each column is an alias from kSelecao, so renaming an alias there means
    // renaming it here too.
    std::vector<forms::ColunaRelatorio> c{{QStringLiteral("Série"), "N_SERIE", 35},
                                          {QStringLiteral("Número"), "N_NUMERO", 50, Align::Right},
                                          {QStringLiteral("Emissão"), "N_EMISSAO", 60, Align::Right}};
    // The columns chosen here add up to 305 in each layout: 50 + 255, or 95 + 50 + 160. With 145
    // before them and 75 + 80 + 105 after them the row is 710 wide in all three, so a width
    // changed in one case must be made up for within that same case.
    switch (l) {
        case Leiaute::Simples:
            c.push_back({QStringLiteral("Cliente"), "N_CLIENTE", 50, Align::Right});
            c.push_back({QStringLiteral("Razão Social / Nome do Cliente"), "N_NOME_CLIENTE", 255});
            break;
        case Leiaute::Cliente:
            c.push_back({QStringLiteral("Contato"), "N_NOME_CONTATO", 95});
            c.push_back({QStringLiteral("Vendedor"), "N_VENDEDOR", 50, Align::Right});
            c.push_back({QStringLiteral("Nome do Vendedor"), "N_NOME_VENDEDOR", 160});
            break;
        case Leiaute::Transportadora:
            c.push_back({QStringLiteral("Contato"), "N_NOME_CONTATO", 95});
            c.push_back({QStringLiteral("Cliente"), "N_CLIENTE", 50, Align::Right});
            c.push_back({QStringLiteral("Nome do Cliente"), "N_NOME_CLIENTE", 160});
            break;
    }
    c.push_back({QStringLiteral("Quantidade"), "QUANTIDADE", 75, Align::Right, QStringLiteral(",0.000"), true});
    // Caption and field switch together. The quantity column is not affected: it adds products and
    // services even when the value shown is that of the products.
    c.push_back({produtos ? QStringLiteral("Total Prod.") : QStringLiteral("Total"),
                 produtos ? "N_TOTAL_PRODUTO" : "N_TOTAL_NOTA", 80, Align::Right, QStringLiteral(",0.00"), true});
    c.push_back({QStringLiteral("Status"), "N_STATUS", 105});
    return c;
}

// What both sales invoice windows share: the NF-e status boxes shown only to a company that
// issues NF-e, and the statuses they keep with their marks in the filter band.
class JanelaNotaVenda : public forms::JanelaRelatorio {
public:
    JanelaNotaVenda(forms::DeclaracaoRelatorio d, QWidget* pai) : forms::JanelaRelatorio(std::move(d), pai) {
        // The tests run left to right, so without a data module, an open query or a company row
        // the field is not read and the window behaves as for a company without NF-e. The answer
        // is taken once, when the window is built.
        usa_nfe_ = dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty() &&
                   dm->qryempresa.fieldByName("UTILIZA_NFE").asString() == QLatin1String("2");
        // The base constructor has already made the boxes from the same table, which is why
        // findChild() can be used without a test. The extra boxes are hidden, not removed: they
        // still exist and still count in the size of kStatus.
        for (int i = kStatusSemNfe; i < static_cast<int>(std::size(kStatus)); ++i) {
            findChild<QCheckBox*>(QString::fromLatin1(kStatus[i].caixa))->setVisible(usa_nfe_);
        }
    }

protected:
    // The detailed report's marks start with three blanks and leave an unticked box "()".
    void monta_status(QString& filtro, bool detalhado) {
        // Label, complement and value are each added once on either path through this method, so
        // the three parts of the filter band stay in step.
        rotulos_filtro_relatorio += QStringLiteral("Notas Fiscais Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        const QString inicio = detalhado ? QStringLiteral("   ") : QStringLiteral(" ");
        int marcados = 0;
        for (const StatusNota& s : kStatus) {
            marcados += marcada(QString::fromLatin1(s.caixa)) ? 1 : 0;
        }
        // No tick and all six ticks both mean no restriction: the band shows everything marked and
        // neither condition nor parameter is added. A company without NF-e sees three boxes, so
        // ticking all of those gives 3, not 6, and goes on to the explicit condition with its nine
        // statuses.
        if (marcados == 0 || marcados == static_cast<int>(std::size(kStatus))) {
            valores_filtro_relatorio +=
                inicio + (usa_nfe_ ? QStringLiteral("(X)Pendente  (X)Faturada  (X)Cancelada  (X)Gerada  (X)Enviada  (X)Inutilizada")
                                   : QStringLiteral("( X ) Pendente                  ( X ) Faturada                 ( X ) Cancelada"));
            return;
        }
        QString marcas = inicio;
        QStringList condicoes;
        int n = 0;
        for (int i = 0; i < static_cast<int>(std::size(kStatus)); ++i) {
            const StatusNota& s = kStatus[i];
            const bool m = marcada(QString::fromLatin1(s.caixa));
            // Hidden boxes get no mark in the band. This test governs the printed text alone; the
            // condition below depends on the tick.
            if (i < kStatusSemNfe || usa_nfe_) {
                const QString vazia = detalhado ? QStringLiteral("()") : QStringLiteral("(  )");
                marcas += (m ? QStringLiteral("(X)") : vazia) + QLatin1String(s.palavra) + QStringLiteral("  ");
            }
            if (!m) {
                continue;
            }
            for (const char* status : s.status) {
                // The counter runs on across the boxes, so parameter names do not repeat. With
                // Faturada and Gerada ticked, Faturada takes STATUS_1 to STATUS_3 and Gerada
                // STATUS_4 and STATUS_5. Restarting at each box would make a later status
                // overwrite an earlier one under the same name.
                const std::string nome = "STATUS_" + std::to_string(++n);
                condicoes << QStringLiteral("(N.STATUS = :") + QString::fromStdString(nome) + u')';
                defineParametro(nome, QString::fromLatin1(status));
            }
        }
        valores_filtro_relatorio += marcas;
        // At least one box is ticked by now, so the list cannot be empty and the brackets always
        // hold something. The outer pair is needed because OR binds more weakly than AND: without
        // it, the second status onwards would let invoices past the other filters.
        filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
    }

    // Set in the constructor and then read by monta_status(), which picks the wording of the
    // filter band and the marks to show from it.
    bool usa_nfe_ = false;
};

class Tfrmrel_nota_fiscal_venda_resumido : public JanelaNotaVenda {
public:
    explicit Tfrmrel_nota_fiscal_venda_resumido(QWidget* pai) : JanelaNotaVenda(declaracao_resumido(), pai) {
        // Kept as it is by "Limpar": made apart from the declared options.
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // The group box is the parent and so owns the check box; the member is a plain pointer for
        // reading the tick later. The group box itself comes from the base constructor, under the
        // name given in declaracao_resumido().
        cblistar_total_produtos_ = new QCheckBox(QStringLiteral("Total dos Produtos"), listar);
        cblistar_total_produtos_->setObjectName(QStringLiteral("cblistar_total_produtos"));
        listar->layout()->addWidget(cblistar_total_produtos_);
    }

protected:
    void monta_membro(QString& filtro) override { monta_status(filtro, false); }

    std::string consulta(const std::string& filtro) const override {
        // The order has to bring the rows of one group together, because the page groups by the
        // customer's or carrier's code. Name and code are both sorted on, so two customers with
        // the same name do not get mixed up row by row.
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        std::string ordem;
        switch (leiaute()) {
            case Leiaute::Cliente:
                ordem = numerica ? "Q.N_CLIENTE, Q.N_NOME_CLIENTE" : "Q.N_NOME_CLIENTE, Q.N_CLIENTE";
                break;
            case Leiaute::Transportadora:
                ordem = numerica ? "Q.N_TRANSPORTADORA, Q.N_NOME_TRANSPORTADORA"
                                 : "Q.N_NOME_TRANSPORTADORA, Q.N_TRANSPORTADORA";
                break;
            case Leiaute::Simples:
                // In numeric order the plain layout leaves the prefix empty, and the invoices come
                // by series and number alone.
                if (!numerica) {
                    ordem = "Q.N_NOME_CLIENTE, Q.N_CLIENTE";
                }
                break;
        }
        // The filter goes inside the subquery because its conditions use the aliases N and NA,
        // which do not exist outside it; the ordering sits outside and uses Q. The filter must
        // open the WHERE clause itself: kSelecao ends in a join condition, and a bare AND would
        // merely extend that join.
        return std::string(kSelecao) + "\n" + filtro + ") Q\n ORDER BY " + (ordem.empty() ? "" : ordem + ", ") +
               "Q.N_SERIE, Q.N_NUMERO";
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const Leiaute l = leiaute();
        // Built anew for each report, so that the grouping and the "Total dos Produtos" tick count
        // as they stand at that moment. The page and its group receive the same list.
        colunas_ = colunas(l, cblistar_total_produtos_->isChecked());
        auto r = forms::pagina_padrao(colunas_, false, papel, kNotas);
        if (l == Leiaute::Simples) {
            return r;
        }
        const bool cliente = l == Leiaute::Cliente;
        forms::GrupoRelatorio g;
        g.nome = cliente ? QStringLiteral("cliente") : QStringLiteral("transportadora");
        g.campo = cliente ? QStringLiteral("N_CLIENTE") : QStringLiteral("N_TRANSPORTADORA");
        const char* nome = cliente ? "N_NOME_CLIENTE" : "N_NOME_TRANSPORTADORA";
        g.cabecalho = {{{}, g.campo.toStdString(), 50, Align::Right}, {{}, nome, 400}};
        // The lambda outlives this call, which is fine for the captured pointer: both possible
        // names are string literals and last as long as the program.
        g.rotulo = [nome](report::Context& c) { return c.text(QString::fromLatin1(nome)) + QStringLiteral(" ==>"); };
        g.contagem = kNotas;
        forms::agrupa_pagina(*r, colunas_, g);
        return r;
    }

private:
    Leiaute leiaute() const {
        // Customer is asked first, then carrier; anything else, including "Nenhum", is the plain
        // layout. Both consulta() and escolhe_relatorio() go through here, so the sort order and
        // the groups agree.
        if (marcada(QStringLiteral("cbagrupar_cliente"))) {
            return Leiaute::Cliente;
        }
        return marcada(QStringLiteral("cbagrupar_transportadora")) ? Leiaute::Transportadora : Leiaute::Simples;
    }

    QCheckBox* cblistar_total_produtos_ = nullptr;
    std::vector<forms::ColunaRelatorio> colunas_;
};

}  // namespace nota_fiscal_venda_resumido

// The sales invoices with their product and service items, plain or by customer. Each invoice
// closes with its discount, freight and a total made of its printed items, so the totals follow
// the items the filters let through.
namespace nota_fiscal_venda_detalhado {

using namespace nota_fiscal_venda_resumido;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

// These two names hide those of the summary, which the using directive above makes visible as if
// declared in the enclosing namespace. Inside this namespace the plain kTela is thus the detailed
// screen's.
const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais de Venda Detalhado");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

forms::FiltroCodigo codigo(const char* chave, const QString& legenda, const QString& rotulo, const char* tabela,
                           const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    // The caption also serves as the subject. Fields not set here keep their defaults, and the
    // caller fills in what its filter needs beyond that.
    f.legenda = f.assunto = legenda;
    f.rotulo = rotulo;
    f.tabela = tabela;
    f.coluna = coluna;
    return f;
}

// The summary's filters with the product's supplier, nature, product, state, partner and line in
// their places; the nature and the product are compared by each half itself.
forms::DeclaracaoRelatorio declaracao_detalhado() {
    forms::DeclaracaoRelatorio d = declaracao_resumido();
    d.tela = kTela;
    d.titulo = d.titulo_relatorio = kTitulo;
    // The count label inherited from the summary is dropped: a row here is an item, so counting
    // rows would not count invoices.
    d.contagem.clear();

    // Bound as a number: the product's supplier is a person's code.
    forms::FiltroCodigo fornecedor =
        notas_venda::filtro_pessoa_nota(QStringLiteral("fornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("PR.FORNECEDOR"));
    fornecedor.condicao_busca = "TIPO_FORNECEDOR = '2'";
    fornecedor.tipos_pessoa.fornecedores = true;
    fornecedor.mensagem_falta = QStringLiteral("Fornecedor do Produto não Informado. Preencha o Campo para Continuar...");

    // Left without a column because no single condition fits both halves of the statement.
    // consulta() learns from the bound parameter that the filter is in use, and metade() writes
    // the comparison.
    forms::FiltroCodigo natureza = notas_venda::filtro_natureza_nota({});

    forms::FiltroCodigo produto = codigo("produto", QStringLiteral("Produto"), QStringLiteral("Produto"), "CAD_PRODUTO", {});
    produto.tela_consulta = QStringLiteral("frmcons_produto");
    produto.tela_cadastro = QStringLiteral("frmcad_produto");
    produto.prepara_cadastro = [] {
        // Neither variable belongs to this window: the lambda captures nothing, so the values it
        // sets are seen by whatever else in the program reads them.
        produto_selecionado = 0;
        importacao_em_andamento = false;
    };

    // The state's name in edtdescricao_estado; F4 only.
    forms::FiltroCodigo estado =
        forms::filtro_estado_relatorio(QStringLiteral("Estado"), QStringLiteral("N.ESTADO_CLIENTE"));
    estado.nome_descricao.clear();
    estado.tela_cadastro.clear();

    forms::FiltroCodigo parceiro =
        notas_venda::filtro_pessoa_nota(QStringLiteral("parceiro"), QStringLiteral("Parceiro"), QStringLiteral("N.CONVENIO"));
    parceiro.tela_cadastro.clear();
    parceiro.condicao_busca = "TIPO_CONVENIO = '2'";
    parceiro.tipos_pessoa.convenios = true;

    forms::FiltroCodigo linha = codigo("linha", QStringLiteral("Linha"), QStringLiteral("Linha do Produto"),
                                       "CAD_LINHA_PRODUTO", QStringLiteral("PR.LINHA_PRODUTO"));
    linha.mensagem_falta = QStringLiteral("Linha do produto não informada. Preencha o campo para continuar...");
    linha.tela_consulta = QStringLiteral("frmcons_linha_produto");

    // Customer, seller and carrier as the summary has them.
    d.codigos = {d.codigos[0], d.codigos[1], d.codigos[2], fornecedor, natureza, produto, estado, parceiro, linha};
    // Plain or by customer only.
    d.opcoes[1].opcoes.pop_back();
    return d;
}

// A column of the two caption lines, and the field printed under it.
struct Coluna {
    // Converted from UTF-8 because the captions carry accents; the field names are plain ASCII and
    // are also turned to lower case to name the page elements.
    const char* titulo;
    const char* campo;
    double x;
    // Elements are drawn 3 narrower than this, which keeps a gap between neighbours. Número, at 35
    // with width 50, is drawn from 35 to 82.
    double largura;
    Align alinhamento = Align::Left;
    // Left null for text and codes; layout() then passes an empty mask.
    const char* mascara = nullptr;
};

// The invoice's line; the customer's two columns give way to the seller's when grouped by
// customer.
std::vector<Coluna> colunas_nota(bool por_cliente) {
    std::vector<Coluna> c{{"Série", "N_SERIE", 0, 35}, {"Número", "N_NUMERO", 35, 50, Align::Right},
                          {"Emissão", "N_EMISSAO", 90, 60}};
    // Both variants fill 155 to 505 (325 + 180 or 395 + 110), so Finalidade at 510 and Status at
    // 575 can stay where they are. A widened column must remain within that span.
    if (por_cliente) {
        c.push_back({"Contato", "N_NOME_CONTATO", 155, 110});
        c.push_back({"Vendedor", "N_VENDEDOR", 270, 50, Align::Right});
        c.push_back({"Nome do Vendedor", "N_NOME_VENDEDOR", 325, 180});
    } else {
        c.push_back({"Cliente", "N_CLIENTE", 155, 50, Align::Right});
        c.push_back({"Nome do Cliente", "N_NOME_CLIENTE", 210, 180});
        c.push_back({"Contato", "N_NOME_CONTATO", 395, 110});
    }
    c.push_back({"Finalidade", "N_FINALIDADE_EMISSAO_NFE", 510, 60});
    c.push_back({"Status", "N_STATUS", 575, 110});
    return c;
}

// Where the item columns sit; the totals line up under Quantidade and Total.
constexpr double kXQuantidade = 345;
constexpr double kWQuantidade = 75;
// Together with kWTotal this ends at 685, the same right edge as the Status column of the
// invoice's line (575 + 110).
constexpr double kXTotal = 600;
constexpr double kWTotal = 85;

std::vector<Coluna> colunas_item() {
    return {{"Produto", "I_PRODUTO", 0, 55, Align::Right},
            {"Descrição do Produto", "I_DESCRICAO_PRODUTO", 60, 280},
            {"Quantidade", "I_QUANTIDADE", kXQuantidade, kWQuantidade, Align::Right, ",0.000"},
            {"UN", "I_UNIDADE_PRODUTO", 425, 30},
            {"Valor", "I_VALOR", 460, 75, Align::Right, ",0.00"},
            {"% Desc.", "I_PERCENTUAL_DESCONTO", 540, 55, Align::Right, ",0.00"},
            {"Total", "I_TOTAL", kXTotal, kWTotal, Align::Right, ",0.00"}};
}

// The running totals of one printing: each invoice's total is freight + its printed items −
// discount; the customer's and the report's add the invoice totals.
struct Acumuladores {
    // Used when grouping by customer: zeroed by the customer's header, raised by each invoice
    // footer and handed on to geral by the customer's footer.
    double cliente = 0;
    double geral = 0;
};

// One half of the statement: the product items or the service items, each with its own code,
// nature and conditions. Every row is one item, so the two halves are joined whole.
std::string metade(bool produtos, const std::string& filtro, bool natureza, bool produto) {
    // The suffix that completes the table and column names: MOV_IT_NOTA_VENDA_PRODUTO with
    // I.DESCRICAO_PRODUTO, or the same with SERVICO. Both halves give their columns the same
    // aliases in the same positions, which the union and the ordering by position rely on.
    // CAD_PRODUTO is joined in both as well, since filters on PR columns are applied to each half.
    const std::string item = produtos ? "PRODUTO" : "SERVICO";
    std::string s = R"sql( SELECT N.SERIE N_SERIE, N.NUMERO N_NUMERO, N.EMISSAO N_EMISSAO, N.CLIENTE N_CLIENTE, N.NOME_CLIENTE
        N_NOME_CLIENTE, N.NOME_CONTATO N_NOME_CONTATO, N.VENDEDOR N_VENDEDOR, N.NOME_VENDEDOR N_NOME_VENDEDOR,
        N.STATUS N_STATUS, I.SEQ I_SEQ, I.)sql" +
                    item + " I_PRODUTO, I.DESCRICAO_" + item + " I_DESCRICAO_PRODUTO,\n        I.UNIDADE_" + item +
                    R"sql( I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE, I.VALOR I_VALOR, I.PERCENTUAL_DESCONTO
        I_PERCENTUAL_DESCONTO, I.TOTAL I_TOTAL, N.VALOR_DESCONTO, N.VALOR_FRETE, N.FINALIDADE_EMISSAO_NFE
        N_FINALIDADE_EMISSAO_NFE
 FROM MOV_NOTA_FISCAL_VENDA N
 LEFT OUTER JOIN MOV_IT_NOTA_VENDA_)sql" +
                    item + R"sql( I ON(I.EMPRESA = N.EMPRESA
                                            AND I.SERIE = N.SERIE
                                            AND I.NUMERO = N.NUMERO)
 LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = N.EMPRESA
                                         AND NA.CADASTRO = N.NATUREZA_OPERACAO_01)
 LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = I.EMPRESA
                               AND PR.CADASTRO = I.)sql" +
                    item + ")\n" + filtro;
    // A product item carries its own nature; a service item goes by the invoice's first.
    if (natureza) {
        s += produtos ? "\n  AND I.NATUREZA_OPERACAO = :NATUREZA_OPERACAO"
                      : "\n  AND N.NATUREZA_OPERACAO_01 = :NATUREZA_OPERACAO";
    }
    if (produto) {
        // The one code entered is compared with I.PRODUTO in the product half and with I.SERVICO
        // in the service half.
        s += "\n  AND I." + item + " = :PRODUTO";
    }
    // The outer join yields a row of nulls for an invoice without items of this kind; this
    // condition drops it. An invoice with products alone thus appears in the product half only,
    // and one without items does not appear. The conditions are all added with AND, so the filter
    // passed in must already have opened the WHERE clause.
    return s + "\n AND I." + item + " IS NOT NULL";
}

class Tfrmrel_nota_fiscal_venda_detalhado : public JanelaNotaVenda {
public:
    explicit Tfrmrel_nota_fiscal_venda_detalhado(QWidget* pai) : JanelaNotaVenda(declaracao_detalhado(), pai) {
        // The billing options are left as they are by "Limpar": the window's own, not the frame's.
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        const auto opcao = [listar](const char* nome, const char* legenda) {
            auto* cb = new QCheckBox(QString::fromUtf8(legenda), listar);
            cb->setObjectName(QString::fromLatin1(nome));
            listar->layout()->addWidget(cb);
            return cb;
        };
        gera_ = opcao("cblistar_notas_geram_faturamento", "Notas Fiscais que Geram Faturamento");
        nao_gera_ = opcao("cbnao_listar_notas_geram_faturamento", "Notas Fiscais que Não Geram Faturamento");
        // One or the other, or neither.
        for (auto [caixa, outra] : {std::pair{gera_, nao_gera_}, std::pair{nao_gera_, gera_}}) {
            // Unticking the other box fires its own signal with false, which its handler ignores,
            // so the two do not call each other endlessly. Unticking a box by hand leaves both
            // off.
            connect(caixa, &QCheckBox::toggled, this, [outra](bool m) {
                if (m) {
                    outra->setChecked(false);
                }
            });
        }
    }

protected:
    void monta_membro(QString& filtro) override {
        // By the invoice's first nature, in both halves.
        if (gera_->isChecked()) {
            // The nature comes from an outer join, so an invoice without a matching one has null
            // here and fails either comparison. With neither box ticked it stays in the report.
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '2' ");
        } else if (nao_gera_->isChecked()) {
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '1' ");
        }
        monta_status(filtro, true);
    }

    std::string consulta(const std::string& filtro) const override {
        const auto& p = parametros();
        // Whether a filter was filled in is read from the bound parameters, as the filter text
        // holds no condition for these two.
        const bool natureza = p.count("NATUREZA_OPERACAO") > 0;
        const bool produto = p.count("PRODUTO") > 0;
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        // A union is sorted by column position: 1 series, 2 number, 4 customer, 5 customer's name,
        // 10 item sequence, 12 item description. Inserting a column in metade() before the twelfth
        // shifts these numbers. Series and number precede the item column in each order, keeping
        // an invoice's product and service rows together for its group.
        const char* ordem = por_cliente() ? (numerica ? " ORDER BY 4, 5, 1, 2, 10" : " ORDER BY 5, 4, 1, 2, 12")
                                          : (numerica ? " ORDER BY 1, 2, 10" : " ORDER BY 5, 1, 2, 12");
        // UNION ALL keeps rows that happen to be equal in both halves; a plain UNION would merge
        // them and lower the totals.
        return metade(true, filtro, natureza, produto) + "\n UNION ALL\n" + metade(false, filtro, natureza, produto) +
               "\n" + ordem;
    }

    // Rebuilds the content of a page that already exists. The report passed in must have the bands
    // "colunas", "detalhe" and "resumo", which layout() looks up by name.
    void ajusta_relatorio(report::Report& r) override { layout(r, por_cliente()); }

private:
    bool por_cliente() const { return marcada(QStringLiteral("cbagrupar_cliente")); }

    void layout(report::Report& r, bool cliente) {
        const double w = r.page.contentWidthPx();
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        const Font titulo{QStringLiteral("Arial"), 7.5, true};
        const Font negrito{QStringLiteral("Arial"), 7.5, true};
        const Font normal{QStringLiteral("Arial"), 7};
        const Font linha{QStringLiteral("Arial"), 6.75};
        const std::vector<Coluna> nota = colunas_nota(cliente);
        const std::vector<Coluna> itens = colunas_item();

        // Two caption lines: the invoice's, then the item's.
        Band& titulos = r.band(QStringLiteral("colunas"));
        // The standard captions are thrown away first, or they would print under the new ones. The
        // height holds both lines: captions from 1 to 14 and from 15 to 28, with the rule at 29.
        titulos.elements.clear();
        titulos.height = 30;
        for (const Coluna& c : nota) {
            titulos.add(Element::label(QStringLiteral("qrl") + QString::fromLatin1(c.campo).toLower(),
                                       {c.x, 1, c.largura - 3, 13}, QString::fromUtf8(c.titulo), titulo,
                                       c.alinhamento));
        }
        for (const Coluna& c : itens) {
            titulos.add(Element::label(QStringLiteral("qrl") + QString::fromLatin1(c.campo).toLower(),
                                       {c.x, 15, c.largura - 3, 13}, QString::fromUtf8(c.titulo), titulo,
                                       c.alinhamento));
        }
        titulos.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 29}, {w, 29}));

        Band& detalhe = r.band(QStringLiteral("detalhe"));
        detalhe.elements.clear();
        for (const Coluna& c : itens) {
            detalhe.add(Element::dataField(QStringLiteral("qrd") + QString::fromLatin1(c.campo).toLower(),
                                           {c.x, 0, c.largura - 3, 12}, QString::fromLatin1(c.campo), linha,
                                           c.alinhamento, c.mascara ? QString::fromLatin1(c.mascara) : QString()));
        }

        // Shared by the band handlers below, which run after layout() has returned; each holds its
        // own reference, so the totals live as long as the handlers do.
        auto acumula = std::make_shared<Acumuladores>();
        // The handler already set on the report is kept and called after the reset, so replacing
        // beforePrint does not lose its work. Zeroing here stops a repeated printing from adding
        // to the previous totals.
        const auto antes = r.beforePrint;
        r.beforePrint = [antes, acumula](Context& c) {
            *acumula = {};
            if (antes) {
                antes(c);
            }
        };

        report::Group* gc = nullptr;
        if (cliente) {
            // Added before the invoice group, so the customer is the outer level and the invoices
            // nest within it.
            gc = &r.addGroup(QStringLiteral("cliente"), QStringLiteral("N_CLIENTE"));
            r.addTotal(QStringLiteral("quantidade_cliente"), QStringLiteral("I_QUANTIDADE"), gc);
            Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_cliente"), 16, gc);
            cab.add(Element::dataField(QStringLiteral("qrdcliente"), {0, 2, 55, 13}, QStringLiteral("N_CLIENTE"),
                                       cabecalho, Align::Right));
            cab.add(Element::dataField(QStringLiteral("qrdnome_cliente"), {60, 2, 500, 13},
                                       QStringLiteral("N_NOME_CLIENTE"), cabecalho));
            cab.beforePrint = [acumula](Band&, Context&) { acumula->cliente = 0; };
        }
        report::Group& gn = r.addGroup(QStringLiteral("nota"), {});
        gn.key = [](Context& c) {
            // The bar keeps different invoices apart: series 1 with number 23 gives "1|23" and
            // series 12 with number 3 gives "12|3", where joining them bare would give "123" for
            // both.
            return QVariant(c.text(QStringLiteral("N_SERIE")) + u'|' + c.text(QStringLiteral("N_NUMERO")));
        };
        r.addTotal(QStringLiteral("quantidade_nota"), QStringLiteral("I_QUANTIDADE"), &gn);
        // Not printed itself; the invoice footer reads it to work out the invoice's total.
        r.addTotal(QStringLiteral("itens_nota"), QStringLiteral("I_TOTAL"), &gn);
        r.addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("I_QUANTIDADE"));

        Band& cabNota = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_nota"), 14, &gn);
        cabNota.add(Element::line(QStringLiteral("qrlinha_nota"), {0, 0}, {w, 0}));
        for (const Coluna& c : nota) {
            cabNota.add(Element::dataField(QStringLiteral("qrdnota_") + QString::fromLatin1(c.campo).toLower(),
                                           {c.x, 1, c.largura - 3, 12}, QString::fromLatin1(c.campo), negrito,
                                           c.alinhamento));
        }

        // Read on the invoice's own last row: its freight and discount.
        Band& fimNota = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_nota"), 16, &gn);
        fimNota.add(Element::label(QStringLiteral("qrldesconto"), {0, 2, 60, 12}, QStringLiteral("Desconto ==>"),
                                   negrito, Align::Right));
        fimNota.add(Element::dataField(QStringLiteral("qrddesconto"), {62, 2, 70, 12},
                                       QStringLiteral("VALOR_DESCONTO"), normal, Align::Right, kQuantidade));
        fimNota.add(Element::label(QStringLiteral("qrlfrete"), {135, 2, 45, 12}, QStringLiteral("Frete ==>"), negrito,
                                   Align::Right));
        fimNota.add(Element::dataField(QStringLiteral("qrdfrete"), {182, 2, 70, 12}, QStringLiteral("VALOR_FRETE"),
                                       normal, Align::Right, kDinheiro));
        // The label ends at 340 (255 + 85), 5 short of the quantity column, as do the labels of
        // the customer's and the general total.
        fimNota.add(Element::label(QStringLiteral("qrltotal_nota"), {255, 2, kXQuantidade - 260, 12},
                                   QStringLiteral("Total da Nota ==>"), negrito, Align::Right));
        fimNota.add(Element::totalField(QStringLiteral("qrtquantidade_nota"), {kXQuantidade, 2, kWQuantidade - 3, 12},
                                        QStringLiteral("quantidade_nota"), kQuantidade, negrito));
        fimNota.add(Element::label(QStringLiteral("qrtotal_nota"), {kXTotal, 2, kWTotal - 3, 12}, {}, negrito,
                                   Align::Right));
        fimNota.beforePrint = [acumula, cliente](Band& b, Context& c) {
            // Freight and discount repeat on each item row, so they are taken once here and not
            // summed. Items of 60 and 40 with freight 10 and discount 5 give 10 + 100 − 5 = 105.
            // If a filter lets only the item of 60 through, the full freight and discount still
            // apply and the total is 65.
            const double total = c.value(QStringLiteral("VALOR_FRETE")).toDouble() +
                                 c.total(QStringLiteral("itens_nota")) -
                                 c.value(QStringLiteral("VALOR_DESCONTO")).toDouble();
            (cliente ? acumula->cliente : acumula->geral) += total;
            // Fills the empty label created above, found by its name; the two texts must stay
            // equal.
            b.element(QStringLiteral("qrtotal_nota")).text = report::formatNumber(total, kDinheiro);
        };

        if (cliente) {
            Band& fimCliente = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cliente"), 18, gc);
            fimCliente.add(Element::line(QStringLiteral("qrlinha_cliente"), {kXQuantidade - 150, 1}, {w, 1}));
            fimCliente.add(Element::label(QStringLiteral("qrlnome_cliente_total"), {0, 4, kXQuantidade - 5, 12},
                                          QStringLiteral("Total do Cliente ==>"), negrito, Align::Right));
            fimCliente.add(Element::totalField(QStringLiteral("qrtquantidade_cliente"),
                                               {kXQuantidade, 4, kWQuantidade - 3, 12},
                                               QStringLiteral("quantidade_cliente"), kQuantidade, negrito));
            fimCliente.add(Element::label(QStringLiteral("qrtotal_cliente"), {kXTotal, 4, kWTotal - 3, 12}, {},
                                          negrito, Align::Right));
            fimCliente.beforePrint = [acumula](Band& b, Context& c) {
                b.element(QStringLiteral("qrlnome_cliente_total")).text =
                    c.text(QStringLiteral("N_NOME_CLIENTE")) + QStringLiteral(" ==>");
                // Passes the customer's finished sum on once. Invoices of 105 and 45 make 150
                // here, and 150 is added to the general total.
                acumula->geral += acumula->cliente;
                b.element(QStringLiteral("qrtotal_cliente")).text = report::formatNumber(acumula->cliente, kDinheiro);
            };
        }

        Band& resumo = r.band(QStringLiteral("resumo"));
        // The standard summary is replaced because its content does not follow the item columns
        // used here.
        resumo.elements.clear();
        resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
        resumo.add(Element::label(QStringLiteral("qrltotal_geral"), {kXQuantidade - 200, 4, 195, 13},
                                  QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), cabecalho, Align::Right));
        resumo.add(Element::totalField(QStringLiteral("qrtquantidade_geral"), {kXQuantidade, 4, kWQuantidade - 3, 13},
                                       QStringLiteral("quantidade_geral"), kQuantidade, cabecalho));
        resumo.add(Element::label(QStringLiteral("qrtotal_geral"), {kXTotal, 4, kWTotal - 3, 13}, {}, cabecalho,
                                  Align::Right));
        // Runs after the last footers have added their share, so geral is complete: it holds the
        // invoice totals directly, or through the customers when grouped.
        resumo.beforePrint = [acumula](Band& b, Context&) {
            b.element(QStringLiteral("qrtotal_geral")).text = report::formatNumber(acumula->geral, kDinheiro);
        };
    }

    QCheckBox* gera_ = nullptr;
    QCheckBox* nao_gera_ = nullptr;
};

}  // namespace nota_fiscal_venda_detalhado

void registra_nota_fiscal_venda() {
    using namespace nota_fiscal_venda_resumido;
    // The unqualified names are the summary's, brought in by the using directive; the detailed
    // report's are written out in full below. Each window is built when its function is called,
    // and the caller receives ownership.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_nota_fiscal_venda_resumido>(pai);
    });
    registerScreen(nota_fiscal_venda_detalhado::kTela, nota_fiscal_venda_detalhado::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<nota_fiscal_venda_detalhado::Tfrmrel_nota_fiscal_venda_detalhado>(pai);
                   });
}

}  // namespace zx::relatorios_compras_estoque
