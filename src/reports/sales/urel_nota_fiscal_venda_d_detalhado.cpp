// The series D-1 invoices with the NF-e each stands for and its product items: plain, or by
// customer, in landscape. Each invoice closes with its discount, freight and a total made of
// the printed items, so the totals follow the items the filters let through.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"
#include "reports/sales/notas_venda.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::relatorios_vendas {
namespace nota_fiscal_venda_d_detalhado {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_d_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Notas Fiscais de Venda Série D-1 Detalhado");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// Only sales invoices (neither entry nor producer ones) with product items and a D-1 invoice.
// Each row is one item of one D-1 invoice (its sequence and the D-1 key are selected), so no two
// rows are alike and no GROUP BY is asked: it would sort the whole result once more for nothing.
const QString kCondicao = QStringLiteral(
    " WHERE N.EMPRESA = :EMPRESA AND N.NOTA_FISCAL_ENTRADA = '1' AND N.NOTA_FISCAL_PRODUTOR = '1'"
    " AND I.PRODUTO IS NOT NULL AND D.NUMERO IS NOT NULL");

// The outer joins alone would keep invoices without an item or a D-1 invoice; the tests in
// kCondicao drop them. The nature is joined just for the billing conditions of monta_membro. The
// aliases are the names that the column lists and the bands of layout print by, so renaming one
// here means renaming it there. Discount and freight belong to the invoice and repeat on all its
// item rows, which is why they are read once, in the invoice's footer.
const char* const kSelecao = R"sql( SELECT N.SERIE N_SERIE, N.NUMERO N_NUMERO, N.EMISSAO N_EMISSAO, N.CLIENTE
        N_CLIENTE, N.NOME_CLIENTE N_NOME_CLIENTE, N.NOME_CONTATO N_NOME_CONTATO,
        N.VENDEDOR N_VENDEDOR, N.NOME_VENDEDOR N_NOME_VENDEDOR, N.STATUS
        N_STATUS, I.SEQ I_SEQ, I.PRODUTO I_PRODUTO, I.DESCRICAO_PRODUTO
        I_DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE
        I_QUANTIDADE, I.VALOR I_VALOR, I.PERCENTUAL_DESCONTO
        I_PERCENTUAL_DESCONTO, I.TOTAL I_TOTAL, N.VALOR_DESCONTO, N.VALOR_FRETE,
        N.FINALIDADE_EMISSAO_NFE N_FINALIDADE_EMISSAO_NFE, D.SERIE D_SERIE,
        D.NUMERO D_NUMERO, D.EMISSAO D_EMISSAO, D.NUMERO_BLOCO D_NUMERO_BLOCO
 FROM MOV_NOTA_FISCAL_VENDA N
 LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA_D D ON (D.EMPRESA = N.EMPRESA
                                           AND D.NUMERO_NOTA_FISCAL = N.NUMERO
                                           AND D.SERIE_NOTA_FISCAL = N.SERIE)
 LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA
                                            AND I.SERIE = N.SERIE
                                            AND I.NUMERO = N.NUMERO)
 LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = I.EMPRESA
                                          AND NA.CADASTRO = I.NATUREZA_OPERACAO)
)sql";

// A status box of " Listar ": its mark in the filter band (ticked and not) and what it keeps.
struct StatusNota {
    // Object name of the check box, used both to create it and to ask whether it is ticked.
    const char* caixa;
    // Empty in kStatusNotaSemNfe, whose entries reuse boxes already created from kStatusNota.
    const char* legenda;
    const char* marcada;
    const char* desmarcada;
    // May hold several comparisons joined by OR, so status() wraps the joined text in parentheses
    // before adding it to the filter.
    const char* condicao;
};

const StatusNota kStatusD[] = {
    {"cblistar_nota_fiscal_d_pendente", "Notas Fiscais Série D-1 Pendentes", "(X)Pendente    ", "(  )Pendente    ",
     "(D.STATUS = 'Pendente')"},
    {"cblistar_nota_fiscal_d_finalizada", "Notas Fiscais Série D-1 Finalizadas", "(X)Finalizada  ",
     "(  )Finalizada  ", "(D.STATUS = 'Finalizado')"},
};

// The NF-e statuses; the last three only for a company that issues NF-e, whose marks are
// written with two blanks where the others' have three.
const StatusNota kStatusNota[] = {
    {"cblistar_nota_fiscal_pendente", "Notas Fiscais Pendentes", "(X)Pendente    ", "(  )Pendente    ",
     "(N.STATUS = 'Pendente') OR (N.STATUS = 'NFE Pendente')"},
    {"cblistar_nota_fiscal_faturada", "Notas Fiscais Faturadas", "(X)Faturada    ", "(  )Faturada    ",
     "(N.STATUS = 'Faturada') OR (N.STATUS = 'NFE Autorizada')"},
    {"cblistar_nota_fiscal_cancelada", "Notas Fiscais Canceladas", "(X)Cancelada   ", "(  )Cancelada   ",
     "(N.STATUS = 'Cancelada') OR (N.STATUS = 'NFE Cancelada')"},
    {"cblistar_nota_fiscal_gerada", "Notas Fiscais Geradas", "(X)Gerada      ", "(  )Gerada      ",
     "(N.STATUS = 'NFE Gerada')"},
    {"cblistar_nota_fiscal_enviada", "Notas Fiscais Enviadas", "(X)Enviada     ", "(  )Enviada     ",
     "(N.STATUS = 'NFE Enviada')"},
    {"cblistar_nota_fiscal_inutilizada", "Notas Fiscais Inutilizadas", "(X)Inutilizada ", "(  )Inutilizada ",
     "(N.STATUS = 'NFE Inutilizada')"},
};
// Outside NF-e only the first three, with the old words and their own statuses.
const StatusNota kStatusNotaSemNfe[] = {
    {"cblistar_nota_fiscal_pendente", "", "(X)Pendente    ", "(   )Pendente    ", "(N.STATUS = 'Pendente')"},
    {"cblistar_nota_fiscal_faturada", "", "(X)Faturada    ", "(   )Faturada    ", "(N.STATUS = 'Faturada')"},
    {"cblistar_nota_fiscal_cancelada", "", "(X)Cancelada   ", "(   )Cancelada   ", "(N.STATUS = 'Cancelada')"},
};

// Builds a period filter with the names common to both emission dates. Keys and columns are plain
// ASCII, while the captions carry accents and so go through fromUtf8; fromLatin1 would garble
// them.
forms::FiltroData periodo(const char* chave, const char* legenda, const char* rotulo, const char* coluna) {
    forms::FiltroData f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.coluna = QString::fromLatin1(coluna);
    f.nome_inicial = QStringLiteral("Data Inicial da Emissão");
    f.nome_final = QStringLiteral("Data Final da Emissão");
    return f;
}

// Builds a code filter with the basics; the caller then sets the search screens and the key where
// they differ from the defaults. The caption also serves as the subject.
forms::FiltroCodigo codigo(const char* chave, const char* legenda, const char* rotulo, const char* tabela,
                           const char* coluna) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = f.assunto = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.tabela = tabela;
    f.coluna = QString::fromLatin1(coluna);
    return f;
}

forms::DeclaracaoRelatorio declaracao_d1() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    // The invoice line needs the width: its last column starts at 936 and is 110 wide, so it ends
    // at 1046.
    d.paisagem = true;
    d.alias = QStringLiteral("N");
    d.condicao_inicial = kCondicao;

    // The D-1 emission is a moment: the last day counts whole, the next midnight does not.
    forms::FiltroData d1 = periodo("data_emissao_d", "Data da Emissão NFe Série D", "D-1 Emissão", "D.EMISSAO");
    d1.carimbo_tempo = true;
    d1.mensagem_inicial =
        QStringLiteral("Data Inicial da Emissão da Nota Serie D não Informado ou Inválido. Verifique...");
    d1.mensagem_final = QStringLiteral("Data Final da Emissão da Nota Serie D não Informado ou Inválido. Verifique...");
    // The NF-e emission keeps the default comparison and messages; the time stamp handling is set
    // for the D-1 date alone.
    d.datas = {d1, periodo("data_emissao", "Data da Emissão NFe", "NFe Emissão", "N.EMISSAO")};

    forms::FiltroCodigo cliente = notas_venda::filtro_cliente_nota(QStringLiteral("N.CLIENTE"));

    forms::FiltroCodigo vendedor = filtro_venda_vendedor(QStringLiteral("vendedor"));
    // The shared seller filter is redirected to the seller recorded on the invoice.
    vendedor.coluna = QStringLiteral("N.VENDEDOR");
    vendedor.papel_ao_filtrar = false;

    forms::FiltroCodigo transportadora = notas_venda::filtro_transportadora_nota(QStringLiteral("N.TRANSPORTADORA"));

    // The item's own nature, by its masked code, dots included.
    forms::FiltroCodigo natureza = notas_venda::filtro_natureza_nota(QStringLiteral("I.NATUREZA_OPERACAO"));

    forms::FiltroCodigo produto = codigo("produto", "Produto", "Produto", "CAD_PRODUTO", "I.PRODUTO");
    produto.tela_consulta = QStringLiteral("frmcons_produto");
    produto.tela_cadastro = QStringLiteral("frmcad_produto");
    // The lookup may read the till's copy; the report reads the server's products.
    produto.origem_servidor = true;
    produto.prepara_cadastro = [] {
        // These two variables live outside this window and keep their values between screens, so
        // they are reset before the product screen is used.
        produto_selecionado = 0;
        importacao_em_andamento = false;
    };

    // Any character, compared as text.
    forms::FiltroCodigo estado = codigo("estado", "Estado", "Estado", "CAD_ALIQUOTA_ICMS_ESTADO", "N.ESTADO_CLIENTE");
    // The state is found by its text in the ESTADO column and not by a numeric code, hence the
    // text key, the two characters and the search that does not depend on the company.
    estado.coluna_chave = "ESTADO";
    estado.campo_nome = "NOME_ESTADO";
    estado.por_empresa = false;
    estado.chave_texto = true;
    estado.tamanho = 2;
    estado.tela_consulta = QStringLiteral("frmcons_aliquota_icms_estado");

    forms::FiltroCodigo parceiro =
        notas_venda::filtro_pessoa_nota(QStringLiteral("parceiro"), QStringLiteral("Parceiro"), QStringLiteral("N.CONVENIO"));
    parceiro.tela_cadastro.clear();
    // The search accepts people marked as partners, and the line above removes the registration
    // screen that the shared person filter may bring.
    parceiro.condicao_busca = "TIPO_CONVENIO = '2'";
    parceiro.tipos_pessoa.convenios = true;

    d.codigos = {cliente, vendedor, transportadora, natureza, produto, estado, parceiro};

    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusNota& s : kStatusD) {
        // The names are C strings, and == between two of them would compare addresses; the
        // string_view makes it compare the text. Finalised D-1 invoices are the one status that
        // starts ticked.
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda),
                                 std::string_view(s.caixa) == "cblistar_nota_fiscal_d_finalizada"});
    }
    // All six boxes are created whatever the company uses, because this declaration is built
    // before the constructor reads the company row. The constructor then shows or hides the last
    // three.
    for (const StatusNota& s : kStatusNota) {
        listar.opcoes.push_back({QString::fromLatin1(s.caixa), QString::fromUtf8(s.legenda), false});
    }
    // por_cliente() looks at cbagrupar_cliente alone and consulta() at cbordem_numerica alone, so
    // anything else counts as ungrouped and as alphabetical order.
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false}}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem  "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true}}}};
    return d;
}

// A column of the two caption lines, and the field printed under it.
struct Coluna {
    const char* titulo;
    // Has to be a column name or alias of kSelecao. In lower case it also forms part of the
    // element names: D_SERIE gives the caption qrld_serie.
    const char* campo;
    double x;
    // The distance reserved for the column. layout() prints 3 less, which leaves a gap before the
    // next one: the 48 of D_SERIE become 45.
    double largura;
    Align alinhamento = Align::Left;
    // Null means that the value is printed without a mask.
    const char* mascara = nullptr;
};

// The invoice's line; the customer's two columns give way to the seller's when grouped by
// customer.
std::vector<Coluna> colunas_nota(bool por_cliente) {
    // The choice of customer or seller changes title and field together and leaves the positions
    // alone, so the rest of the line stays put in both layouts. When grouped, the customer is
    // already printed in the group's header.
    return {{"Série D-1", "D_SERIE", 0, 48},
            {"Número D-1", "D_NUMERO", 48, 58, Align::Right},
            {"Emissão D-1", "D_EMISSAO", 112, 95},
            {"Bloco D-1", "D_NUMERO_BLOCO", 207, 52, Align::Right},
            {"Série NFe", "N_SERIE", 262, 52, Align::Right},
            {"Número NFe", "N_NUMERO", 316, 60, Align::Right},
            {"Emissão NFe", "N_EMISSAO", 382, 62},
            {por_cliente ? "Vendedor" : "Cliente", por_cliente ? "N_VENDEDOR" : "N_CLIENTE", 446, 48, Align::Right},
            {por_cliente ? "Nome do Vendedor" : "Nome do Cliente", por_cliente ? "N_NOME_VENDEDOR" : "N_NOME_CLIENTE",
             500, 210},
            {"Contato", "N_NOME_CONTATO", 712, 120},
            {"Finalidade", "N_FINALIDADE_EMISSAO_NFE", 834, 100},
            {"Status", "N_STATUS", 936, 110}};
}

// Where the item columns sit; the totals line up under Quantidade and Total.
constexpr double kXQuantidade = 560;
// Shared by colunas_item and by the footers in layout; moving a column through these constants
// moves its totals along with it.
constexpr double kWQuantidade = 80;
constexpr double kXTotal = 880;
constexpr double kWTotal = 100;

// The items start at 60, indented under the invoice line that starts at 0.
std::vector<Coluna> colunas_item() {
    return {{"Produto", "I_PRODUTO", 60, 60, Align::Right},
            {"Descrição do Produto", "I_DESCRICAO_PRODUTO", 130, 420},
            {"Quantidade", "I_QUANTIDADE", kXQuantidade, kWQuantidade, Align::Right, ",0.000"},
            {"UN", "I_UNIDADE_PRODUTO", 650, 30},
            {"Valor", "I_VALOR", 690, 90, Align::Right, ",0.00"},
            {"% Desc.", "I_PERCENTUAL_DESCONTO", 790, 80, Align::Right, ",0.00"},
            {"Total", "I_TOTAL", kXTotal, kWTotal, Align::Right, ",0.00"}};
}

// The running totals of one printing: each invoice's total is freight + its printed items −
// discount; the customer's and the report's add the invoice totals.
struct Acumuladores {
    // Goes back to zero in each customer's header; stays unused when the report is not grouped.
    double cliente = 0;
    // Receives the invoice totals directly when ungrouped and the customers' totals when grouped,
    // never both.
    double geral = 0;
};

class Tfrmrel_nota_fiscal_venda_d_detalhado : public forms::JanelaRelatorio {
public:
    // The base constructor builds the controls from the declaration, so the body can find them by
    // name, rename them and add its own. The lookups are used without a null check: a key or box
    // name changed in declaracao_d1 has to change here too.
    explicit Tfrmrel_nota_fiscal_venda_d_detalhado(QWidget* pai) : forms::JanelaRelatorio(declaracao_d1(), pai) {
        // The dates' edits by the names the screen gives them.
        for (const char* chave : {"emissao_d", "emissao"}) {
            const QString k = QString::fromLatin1(chave);
            for (const char* ponta : {"inicial", "final"}) {
                const QString p = QString::fromLatin1(ponta);
                const QString nome = QStringLiteral("edtdata_") + p + u'_' + k;
                // The edit found as edtdata_emissao_d_inicial becomes edtdata_inicial_emissao_d.
                // Code that runs after this has to use the new name.
                findChild<QLineEdit*>(QStringLiteral("edtdata_") + k + u'_' + p)->setObjectName(nome);
            }
        }
        // The billing options are left as they are by "Limpar": the window's own, not the frame's.
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // Adds a box at the end of the group's layout. The group is its Qt parent and deletes it,
        // so the class keeps plain pointers.
        const auto opcao = [listar](const char* nome, const char* legenda) {
            auto* cb = new QCheckBox(QString::fromUtf8(legenda), listar);
            cb->setObjectName(QString::fromLatin1(nome));
            listar->layout()->addWidget(cb);
            return cb;
        };
        gera_ = opcao("cblistar_notas_geram_faturamento", "Notas Fiscais que Geram Faturamento");
        nao_gera_ = opcao("cbnao_listar_notas_geram_faturamento", "Notas Fiscais que Não Geram Faturamento");
        // One or the other, or neither.
        connect(gera_, &QCheckBox::toggled, this, [this](bool m) {
            // Acts just on ticking. Clearing the other box makes it emit toggled(false), which
            // this test ignores on the other side, so the two handlers do not answer each other
            // endlessly.
            if (m) {
                nao_gera_->setChecked(false);
            }
        });
        connect(nao_gera_, &QCheckBox::toggled, this, [this](bool m) {
            if (m) {
                gera_->setChecked(false);
            }
        });
        // The company row as it is now: whether it issues NF-e decides the status boxes.
        if (dm) {
            // The session data is loaded before the query is looked at, so that the value read
            // below is current.
            carrega_dados_sessao();
            // The order of the tests matters: the field is read when the query is open and has a
            // row. In the other cases, or with any value but 2, the window behaves as for a
            // company without NF-e.
            usa_nfe_ = dm->qryempresa.active() && !dm->qryempresa.isEmpty() &&
                       dm->qryempresa.fieldByName("UTILIZA_NFE").asString() == QLatin1String("2");
        }
        // Indexes 3 to 5 are the generated, sent and voided entries of kStatusNota. Reordering
        // that table, or adding an entry before them, changes which boxes get hidden.
        for (int i = 3; i < 6; ++i) {
            findChild<QCheckBox*>(QString::fromLatin1(kStatusNota[i].caixa))->setVisible(usa_nfe_);
        }
    }

protected:
    // Places the filter, which starts with the WHERE clause, between the selection and one of four
    // orders. Rows of the same customer and of the same invoice have to come together for the
    // groups of layout, so a grouped report sorts by customer before the D-1 number. Numeric order
    // lists the items by their sequence, alphabetical order by their description.
    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const char* ordem = por_cliente() ? (numerica ? R"sql(
 ORDER BY N.CLIENTE, N.NOME_CLIENTE, D.SERIE, D.NUMERO, N.SERIE, N.NUMERO,
          I.SEQ)sql"
                                                      : R"sql(
 ORDER BY N.NOME_CLIENTE, N.CLIENTE, D.SERIE, D.NUMERO, N.SERIE, N.NUMERO,
          I.DESCRICAO_PRODUTO)sql")
                                          : (numerica ? R"sql(
 ORDER BY D.SERIE, D.NUMERO, N.SERIE, N.NUMERO, I.SEQ)sql"
                                                      : R"sql(
 ORDER BY N.NOME_CLIENTE, D.SERIE, D.NUMERO, N.SERIE, N.NUMERO,
          I.DESCRICAO_PRODUTO)sql");
        return kSelecao + filtro + ordem;
    }

    void monta_membro(QString& filtro) override {
        const QChar fim(13);
        // Each item by its own nature.
        if (gera_->isChecked()) {
            // The nature comes from an outer join. An item whose nature is not found has null here
            // and fails both this test and the opposite one, so it is listed when neither box is
            // ticked.
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '2'");
        } else if (nao_gera_->isChecked()) {
            filtro += QStringLiteral("   AND NA.GERA_FATURAMENTO_OPERACIONAL = '1'");
        }
        // Labels, complements and values are three parallel texts, split into lines by the
        // carriage return. A line added to one of them needs its counterpart in the other two, or
        // the band no longer lines up.
        rotulos_filtro_relatorio += QStringLiteral("D-1 Status ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        // status() does two things in one call: it returns the marks to print and appends its
        // condition to filtro.
        valores_filtro_relatorio += status(kStatusD, filtro) + fim;
        // The last line of the band ends without a carriage return.
        rotulos_filtro_relatorio += QStringLiteral("NFe Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        if (usa_nfe_) {
            valores_filtro_relatorio += status(kStatusNota, filtro);
        } else {
            // Asks the same first three boxes as the NF-e list but compares with one status each:
            // a ticked pending box keeps 'Pendente' and not 'NFE Pendente'. With three entries in
            // the list, three ticked boxes already mean all.
            valores_filtro_relatorio += status(kStatusNotaSemNfe, filtro);
        }
    }

    void ajusta_relatorio(report::Report& r) override { layout(r, por_cliente()); }

private:
    bool por_cliente() const { return marcada(QStringLiteral("cbagrupar_cliente")); }

    // The marks of a set of status boxes; all ticked or none lists every status.
    template <std::size_t N>
    QString status(const StatusNota (&lista)[N], QString& filtro) const {
        // With only the finalised D-1 box ticked, the marks are "(  )Pendente    (X)Finalizada  "
        // and the filter gains "  AND ((D.STATUS = 'Finalizado'))".
        QString marcas;
        QStringList condicoes;
        for (const StatusNota& s : lista) {
            const bool m = marcada(QString::fromLatin1(s.caixa));
            marcas += QString::fromUtf8(m ? s.marcada : s.desmarcada);
            if (m) {
                condicoes << QString::fromLatin1(s.condicao);
            }
        }
        // N comes from the length of the table, so an entry added there is counted without a
        // change here.
        if (condicoes.isEmpty() || condicoes.size() == static_cast<qsizetype>(N)) {
            QString todas;
            // With no box ticked the result is the same as with all of them, so the band shows
            // every status as ticked.
            for (const StatusNota& s : lista) {
                todas += QString::fromUtf8(s.marcada);
            }
            return todas;
        }
        // AND binds tighter than OR in SQL. Without the outer parentheses, the second status would
        // escape the company, the dates and the other filters.
        filtro += QStringLiteral("  AND (") + condicoes.join(QStringLiteral(" OR ")) + u')';
        return marcas;
    }

    // Fills the bands the frame already has (colunas, detalhe, resumo) after emptying them, and
    // adds the group bands. The handlers set here run later, during printing, and reach their
    // labels by element name, so a name has to be the same where it is created and where it is
    // looked up.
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
        titulos.elements.clear();
        // Holds two lines of 13, at 1 and 15, and the rule at 29.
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

        // Printing happens after this method has returned, so the totals cannot be local
        // variables: the handlers share ownership and keep them alive.
        auto acumula = std::make_shared<Acumuladores>();
        const auto antes = r.beforePrint;
        // Zeroes the totals at the start of each printing; otherwise a second run of the same
        // report would add to the first. The handler already installed is kept and called
        // afterwards.
        r.beforePrint = [antes, acumula](Context& c) {
            *acumula = {};
            if (antes) {
                antes(c);
            }
        };

        report::Group* gc = nullptr;
        if (cliente) {
            // The customer's group is added before the invoice's, which makes it the outer one. gc
            // stays null when ungrouped and is used only under the same condition.
            gc = &r.addGroup(QStringLiteral("cliente"), QStringLiteral("N_CLIENTE"));
            r.addTotal(QStringLiteral("quantidade_cliente"), QStringLiteral("I_QUANTIDADE"), gc);
            Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_cliente"), 16, gc);
            cab.add(Element::dataField(QStringLiteral("qrdcliente"), {0, 2, 55, 13}, QStringLiteral("N_CLIENTE"),
                                       cabecalho, Align::Right));
            cab.add(Element::dataField(QStringLiteral("qrdnome_cliente"), {60, 2, 500, 13},
                                       QStringLiteral("N_NOME_CLIENTE"), cabecalho));
            // Starts the customer's sum again before the first invoice footer of that customer
            // adds to it.
            cab.beforePrint = [acumula](Band&, Context&) { acumula->cliente = 0; };
        }
        report::Group& gn = r.addGroup(QStringLiteral("nota"), {});
        // The number alone does not identify an invoice, so the series is part of the key. The bar
        // keeps the parts distinct: series 1 with number 23 gives 1|23 and series 12 with number 3
        // gives 12|3, where plain joining would give 123 for both.
        gn.key = [](Context& c) { return QVariant(c.text(QStringLiteral("N_SERIE")) + u'|' + c.text(QStringLiteral("N_NUMERO"))); };
        r.addTotal(QStringLiteral("quantidade_nota"), QStringLiteral("I_QUANTIDADE"), &gn);
        r.addTotal(QStringLiteral("itens_nota"), QStringLiteral("I_TOTAL"), &gn);
        // Without a group the sum runs through the whole report, unlike the two above, which
        // belong to the invoice.
        r.addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("I_QUANTIDADE"));

        Band& cabNota = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_nota"), 14, &gn);
        cabNota.add(Element::line(QStringLiteral("qrlinha_nota"), {0, 0}, {w, 0}));
        // Uses the same list as the captions, so titles and values share their positions.
        for (const Coluna& c : nota) {
            cabNota.add(Element::dataField(QStringLiteral("qrdnota_") + QString::fromLatin1(c.campo).toLower(),
                                           {c.x, 1, c.largura - 3, 12}, QString::fromLatin1(c.campo), negrito,
                                           c.alinhamento));
        }

        // Read on the invoice's own last row: its freight and discount.
        Band& fimNota = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_nota"), 16, &gn);
        fimNota.add(Element::label(QStringLiteral("qrldesconto"), {60, 2, 70, 12}, QStringLiteral("Desconto ==>"),
                                   negrito, Align::Right));
        fimNota.add(Element::dataField(QStringLiteral("qrddesconto"), {132, 2, 80, 12},
                                       QStringLiteral("VALOR_DESCONTO"), normal, Align::Right, kQuantidade));
        fimNota.add(Element::label(QStringLiteral("qrlfrete"), {225, 2, 60, 12}, QStringLiteral("Frete ==>"), negrito,
                                   Align::Right));
        fimNota.add(Element::dataField(QStringLiteral("qrdfrete"), {287, 2, 80, 12}, QStringLiteral("VALOR_FRETE"),
                                       normal, Align::Right, kDinheiro));
        fimNota.add(Element::label(QStringLiteral("qrltotal_nota"), {kXQuantidade - 150, 2, 145, 12},
                                   QStringLiteral("Total da Nota ==>"), negrito, Align::Right));
        fimNota.add(Element::totalField(QStringLiteral("qrtquantidade_nota"), {kXQuantidade, 2, kWQuantidade - 3, 12},
                                        QStringLiteral("quantidade_nota"), kQuantidade, negrito));
        // Created empty: the amount is not a column of the query, and the handler below writes it
        // just before the band prints.
        fimNota.add(Element::label(QStringLiteral("qrtotal_nota"), {kXTotal, 2, kWTotal - 3, 12}, {}, negrito,
                                   Align::Right));
        // Freight of 15.00, items of 200.00 and a discount of 10.00 give 205.00. The amount goes
        // to the customer's sum when grouped and straight to the grand total when not; adding it
        // to both would count it twice, since the customer's footer passes its sum on.
        fimNota.beforePrint = [acumula, cliente](Band& b, Context& c) {
            const double total = c.value(QStringLiteral("VALOR_FRETE")).toDouble() + c.total(QStringLiteral("itens_nota")) -
                                 c.value(QStringLiteral("VALOR_DESCONTO")).toDouble();
            (cliente ? acumula->cliente : acumula->geral) += total;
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
                // Replaces the fixed caption given at creation with the name of the customer whose
                // group is closing.
                b.element(QStringLiteral("qrlnome_cliente_total")).text =
                    c.text(QStringLiteral("N_NOME_CLIENTE")) + QStringLiteral(" ==>");
                // Passes the customer's sum on once, when the group closes: invoices of 205.00 and
                // 95.00 add 300.00 to the grand total here.
                acumula->geral += acumula->cliente;
                b.element(QStringLiteral("qrtotal_cliente")).text = report::formatNumber(acumula->cliente, kDinheiro);
            };
        }

        Band& resumo = r.band(QStringLiteral("resumo"));
        resumo.elements.clear();
        resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
        resumo.add(Element::label(QStringLiteral("qrltotal_geral"), {kXQuantidade - 200, 4, 195, 13},
                                  QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), cabecalho, Align::Right));
        resumo.add(Element::totalField(QStringLiteral("qrtquantidade_geral"), {kXQuantidade, 4, kWQuantidade - 3, 13},
                                       QStringLiteral("quantidade_geral"), kQuantidade, cabecalho));
        resumo.add(Element::label(QStringLiteral("qrtotal_geral"), {kXTotal, 4, kWTotal - 3, 13}, {}, cabecalho,
                                  Align::Right));
        // The summary comes after the last footers, so the grand total is complete when this
        // handler writes it.
        resumo.beforePrint = [acumula](Band& b, Context&) {
            b.element(QStringLiteral("qrtotal_geral")).text = report::formatNumber(acumula->geral, kDinheiro);
        };
    }

    // Both boxes are created in the constructor and read directly by monta_membro, because they
    // are not part of the declaration.
    QCheckBox* gera_ = nullptr;
    QCheckBox* nao_gera_ = nullptr;
    // Set once, in the constructor; it decides which status boxes are visible and which status
    // table the filter uses.
    bool usa_nfe_ = false;
};

}  // namespace nota_fiscal_venda_d_detalhado

void registra_nota_fiscal_venda_d_detalhado() {
    using nota_fiscal_venda_d_detalhado::kTela;
    // The function given here builds a new window at each call, so the company's NF-e setting is
    // read again whenever the screen is created.
    registerScreen(kTela, nota_fiscal_venda_d_detalhado::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<nota_fiscal_venda_d_detalhado::Tfrmrel_nota_fiscal_venda_d_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_vendas
