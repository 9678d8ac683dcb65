/*
 * Registers two report windows over the service orders of a mechanical workshop: a detailed one
 * with a row per item and a summary with a row per order. One window class serves both, and the
 * flag given to its constructor picks the declaration, the columns, the grouping and the page
 * layout. The declaration names the filters, options and columns for the base window; the class
 * then adds the order type and status conditions, wraps the filter in the statement and rearranges
 * the report's bands. The aliases made for the SELECT list are the field names that the layouts
 * print, so the two sides have to change together.
 */
#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/ui/abort.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::relatorios_vendas {
namespace ordem_servico_oficina {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

// Each name goes both into the declaration and into the screen registration, so the two uses
// cannot drift apart.
const QString kTelaDetalhado = QStringLiteral("frmrel_ordem_servico_oficina_mecanica_detalhado");
const QString kTelaResumido = QStringLiteral("frmrel_ordem_servico_oficina_mecanica_resumido");
const QString kTituloDetalhado =
    QStringLiteral("Relatório das Ordens de Serviço (Oficina Mecânica) Detalhado");
const QString kTituloResumido =
    QStringLiteral("Relatório das Ordens de Serviço (Oficina Mecânica) Resumido");
// Noun printed after a count of rows, as in "12 Ordens de Serviço".
const QString kContagem = QStringLiteral("Ordens de Serviço");
// Money prints with two decimals and quantities with three. The item table below repeats these
// masks as plain literals because it holds char pointers.
const QString kDinheiro = QStringLiteral(",0.00");
const QString kQuantidade = QStringLiteral(",0.000");

// The chosen text itself is bound as the value compared with O.TIPO_ORDEM_SERVICO_MECANICA, so
// rewording an entry changes what the filter matches, not just what the list shows.
const QStringList kTipos = {QStringLiteral("Normal"), QStringLiteral("Garantia"),
                            QStringLiteral("A Faturar"), QStringLiteral("Seguradora Total"),
                            QStringLiteral("Seguradora Franquia")};

// A status that can be listed: its box, the word stored and its mark in each window's filter band.
struct StatusOrdem {
    // Object name of the check box, and also the key by which marcada() reads it.
    const char* caixa;
    const char* legenda;
    // Used twice in the filter: as the value compared with O.STATUS and as the end of the
    // parameter name, so "Aberta" is bound to :STATUS_Aberta. It has to stay a valid identifier.
    const char* palavra;
    // The trailing blanks are part of the mark: the chosen marks are joined with no separator, so
    // the padding alone spaces them on the filter band.
    const char* marca_detalhado;
    const char* marca_resumido;
};
// The sequence here is that of the boxes on screen, of the conditions and of the marks. The number
// of entries also decides when the selection counts as complete.
const StatusOrdem kStatus[] = {
    {"cblistar_ordem_servico_aberta", "Ordens de Serviços Abertas", "Aberta",
     "   ( X ) Aberta     ", "   ( X ) Aberta             "},
    {"cblistar_ordem_servico_cancelada", "Ordens de Serviços Canceladas", "Cancelada",
     "   ( X ) Cancelada  ", "   ( X ) Cancelada          "},
    {"cblistar_ordem_servico_fechada", "Ordens de Serviços Fechadas", "Fechada",
     "   ( X ) Fechada    ", "   ( X ) Fechada            "},
    {"cblistar_ordem_servico_faturada", "Ordens de Serviços Faturadas", "Faturada",
     "   ( X ) Faturada ", "   ( X ) Faturada           "},
};
// Written out whole because its spacing differs from what joining the four single marks would
// give.
const char* const kTodosDetalhado =
    "   ( X ) Aberta     ( X ) Cancelada  ( X ) Fechada ( X ) Faturada";
const char* const kTodosResumido =
    "   ( X ) Aberta             ( X ) Cancelada          ( X ) Fechada         ( X ) Faturada";

// The order's columns as both windows select them; the detailed one adds the item's.
const char* const kColunasOrdem[] = {
    "O.NUMERO",          "O.EMISSAO",   "O.HORA_EMISSAO_ORDEM_SERVICO",
    "O.DATA_FECHAMENTO", "O.DESCRICAO", "O.CLIENTE",
    "CL.NOME",           "O.VEICULO",   "VE.DESCRICAO",
    "VE.PLACA"};
const char* const kColunasItem[] = {
    "I.SEQ",        "I.PRODUTO", "I.DESCRICAO_PRODUTO",   "I.UNIDADE_PRODUTO",
    "I.QUANTIDADE", "I.VALOR",   "I.PERCENTUAL_DESCONTO", "I.TOTAL"};
const char* const kTotaisOrdem[] = {"O.TOTAL_PRODUTO", "O.TOTAL_SERVICO", "O.TOTAL_ORDEM_SERVICO"};

// The item join yields one row per item, and the left joins keep an order that has no item,
// customer or vehicle, with nulls in those fields. People are matched by code alone; items and
// vehicles also by company. The text stops before the WHERE, which comes with the filter.
const char* const kDe = R"sql(
 FROM MOV_ORDEM_SERVICO O
 LEFT OUTER JOIN MOV_IT_ORDEM_SERVICO I ON(I.EMPRESA = O.EMPRESA AND I.NUMERO = O.NUMERO)
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = O.CLIENTE)
 LEFT OUTER JOIN CAD_VEICULO VE ON(VE.EMPRESA = O.EMPRESA AND VE.CADASTRO = O.VEICULO))sql";

// The result field of a column: its alias, "_", its name ("O.NUMERO" gives O_NUMERO).
std::string apelido(const std::string& coluna) {
    // The name must contain a dot: its position is used as an index straight away, and without one
    // it would lie outside the string. Just the first dot is replaced.
    std::string a = coluna;
    a[a.find('.')] = '_';
    return a;
}

// With aliases the result suits a SELECT ("O.NUMERO O_NUMERO, CL.NOME CL_NOME"); without them it
// suits a GROUP BY ("O.NUMERO, CL.NOME").
std::string lista(const std::vector<std::string>& colunas, bool apelidos) {
    std::string s;
    for (const std::string& c : colunas) {
        // The comma goes before each name but the first, which is recognised by the text still
        // being empty.
        s += (s.empty() ? "" : ", ") + c + (apelidos ? " " + apelido(c) : std::string());
    }
    return s;
}

// The statement of either window over the composed filter. Each order's rows stay together in
// every order, so the layouts group them by number.
std::string monta_consulta(bool resumido, bool por_cliente, bool numerica,
                           const std::string& filtro) {
    // The same vector feeds the SELECT and, in the summary, the GROUP BY, so a column added to the
    // tables reaches both clauses.
    std::vector<std::string> colunas(std::begin(kColunasOrdem), std::end(kColunasOrdem));
    if (resumido) {
        for (const char* c : kTotaisOrdem) {
            // The stored totals are grouped, not summed: the item join repeats them on each item
            // row, and a sum would multiply them by the number of items.
            colunas.emplace_back(c);
        }
    } else {
        for (const char* c : kColunasItem) {
            colunas.emplace_back(c);
        }
    }
    std::string sql = " SELECT " + lista(colunas, true);
    if (resumido) {
        // An order with three items of quantity 2 comes out as one row with 6. This sum is kept
        // out of the vector because an aggregate cannot appear in the GROUP BY.
        sql += ", SUM(I.QUANTIDADE) I_QUANTIDADE";
    }
    sql += kDe;
    sql += filtro;
    // One row per order in the summary. The detail needs no grouping: an item line is one by
    // its order and sequence, and the order, its customer and vehicle are one row each, so no
    // two rows can be equal and grouping would only cost a sort of every line.
    if (resumido) {
        // Takes the names without aliases and covers every selected column except the sum, as SQL
        // demands beside an aggregate.
        sql += "\n GROUP BY " + lista(colunas, false);
    }

    // An order's number, in the company, settles its date, description, customer and vehicle,
    // and an item's sequence settles the rest of its line: the keys end there.
    const std::string itens = numerica ? ", I.SEQ" : ", I.DESCRICAO_PRODUTO, I.SEQ";
    // The four branches are tried in sequence and each relies on the earlier ones having failed,
    // so they cannot be reordered freely.
    std::string ordem;
    if (por_cliente && numerica) {
        // The customer's code leads, so grouping by customer finds each one's rows in a single
        // run.
        ordem = "O.CLIENTE, CL.NOME, O.NUMERO";
    } else if (por_cliente && !resumido) {
        // Each customer's orders by number.
        ordem = "CL.NOME, O.CLIENTE, O.NUMERO";
    } else if (numerica) {
        // Reached without customer grouping, so the number alone decides the sequence of the
        // orders.
        ordem = "O.NUMERO";
    } else {
        // Also serves the summary grouped by customer in alphabetical order. The name leads and
        // the code parts two customers of the same name, so each customer's rows still stay in one
        // run; within it the orders go by date.
        ordem = "CL.NOME, O.CLIENTE, O.EMISSAO, O.NUMERO";
    }
    // The summary leaves the item keys out: its rows are grouped by order, and I.SEQ is not among
    // the grouped columns.
    if (!resumido) {
        ordem += itens;
    }
    return sql + "\n ORDER BY " + ordem;
}

// The key and the column are plain ASCII, while the texts may carry accents and are read as UTF-8.
// With "da Emissão" as the name, the two fields become "Data Inicial da Emissão" and "Data Final
// da Emissão".
forms::FiltroData filtro_data(const char* chave, const char* legenda, const char* rotulo,
                              const char* nome, const char* coluna) {
    forms::FiltroData f;
    f.chave = QLatin1String(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.nome_inicial = QStringLiteral("Data Inicial ") + QString::fromUtf8(nome);
    f.nome_final = QStringLiteral("Data Final ") + QString::fromUtf8(nome);
    f.coluna = QLatin1String(coluna);
    return f;
}

// Holds what customer and attendant have in common; the caller adds the role to be checked and the
// kinds of person to be offered.
forms::FiltroCodigo filtro_pessoa(const char* chave, const char* legenda, const char* coluna) {
    forms::FiltroCodigo f;
    f.chave = QLatin1String(chave);
    // One text fills the caption, the label and the subject, so the three agree.
    f.legenda = f.rotulo = f.assunto = QString::fromUtf8(legenda);
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    // Agrees with the statement, which joins CAD_PESSOA by its code without comparing the company.
    f.por_empresa = false;
    // "Filtrar" asks only that the person exists: the role was checked when the field was left.
    f.papel_ao_filtrar = false;
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = QLatin1String(coluna);
    return f;
}

// Called once when a window is built, and again by the customer layout of the summary, which wants
// a fresh list of columns to cut. It must therefore stay free of side effects.
forms::DeclaracaoRelatorio declaracao_ordem_servico(bool resumido) {
    forms::DeclaracaoRelatorio d;
    d.tela = resumido ? kTelaResumido : kTelaDetalhado;
    d.titulo = d.titulo_relatorio = resumido ? kTituloResumido : kTituloDetalhado;
    d.caminho = forms::Caminho::C;
    // Has to be the alias that the FROM clause gives to MOV_ORDEM_SERVICO.
    d.alias = QStringLiteral("O");
    // The summary's columns add up to 1021 pixels and need the wide page; the detailed lines end
    // at 714 (604 + 110).
    d.paisagem = resumido;
    d.datas = {filtro_data("data_emissao", "Data da Emissão", "Emissão", "da Emissão", "O.EMISSAO"),
               filtro_data("data_fechamento", "Data do Fechamento", "Fechamento", "do Fechamento",
                           "O.DATA_FECHAMENTO")};

    forms::FiltroCodigo cliente = filtro_pessoa("cliente", "Cliente", "O.CLIENTE");
    // The role is a plain column here; the attendant below puts a whole expression in the same
    // place.
    cliente.coluna_papel = "TIPO_CLIENTE";
    cliente.papel = QStringLiteral("Cliente");
    cliente.tipos_pessoa.clientes = true;

    // A seller of this company or one of its employees.
    forms::FiltroCodigo atendente = filtro_pessoa("atendente", "Atendente", "O.ATENDENTE");
    // Yields '2' for a seller or an employee of the current company and '1' for anyone else, so
    // two role columns read like one. A seller registered for another company gives '1' unless he
    // is also an employee of this one.
    atendente.coluna_papel =
        "IIF((TIPO_VENDEDOR = '2' AND VEN_EMPRESA = :EMPRESA) OR (TIPO_FUNCIONARIO = '2' AND "
        "FUN_EMPRESA = :EMPRESA), "
        "'2', '1')";
    atendente.texto_papel =
        QStringLiteral(" Não está configurado como Vendedor ou Funcionário. Verifique...");
    atendente.tipos_pessoa.vendedores = true;
    atendente.tipos_pessoa.funcionarios = true;

    forms::FiltroCodigo veiculo;
    veiculo.chave = QStringLiteral("veiculo");
    veiculo.legenda = veiculo.rotulo = veiculo.assunto = QStringLiteral("Veículo");
    veiculo.tabela = "CAD_VEICULO";
    // Shown as "<plate> - <description>".
    veiculo.campo_nome = "PLACA";
    veiculo.complementos_descricao = {{QStringLiteral(" - "), "DESCRICAO"}};
    veiculo.nome_descricao = QStringLiteral("edtdescricao_veiculo");
    veiculo.tela_cadastro = QStringLiteral("frmcad_veiculo_oficina");
    veiculo.tela_consulta = QStringLiteral("frmcons_veiculo_oficina");
    veiculo.coluna = QStringLiteral("O.VEICULO");
    d.codigos = {cliente, atendente, veiculo};

    // A condition on I.PRODUTO removes item rows. In the detail the printed totals are added up
    // from the remaining lines and follow it; in the summary the quantity would shrink to that
    // product while the stored order totals still covered the whole order.
    if (!resumido) {
        forms::FiltroCodigo produto;
        produto.chave = QStringLiteral("produto");
        produto.legenda = produto.rotulo = produto.assunto = QStringLiteral("Produto");
        produto.tabela = "CAD_PRODUTO";
        produto.tela_cadastro = QStringLiteral("frmcad_produto");
        produto.tela_consulta = QStringLiteral("frmcons_produto");
        // A new product, not the one another window left chosen.
        produto.prepara_cadastro = [] {
            produto_selecionado = 0;
            importacao_em_andamento = false;
        };
        produto.coluna = QStringLiteral("I.PRODUTO");
        // Pushed last, so the customer, attendant and vehicle come first in both windows.
        d.codigos.push_back(produto);
    }

    // Several statuses may be marked together, unlike the grouping and the sort order, where one
    // choice excludes the other.
    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    for (const StatusOrdem& s : kStatus) {
        // "Faturada" alone starts marked. The string_view makes this a comparison of text; two
        // char pointers would be compared by address.
        listar.opcoes.push_back({QLatin1String(s.caixa), QString::fromUtf8(s.legenda),
                                 std::string_view(s.palavra) == "Faturada"});
    }
    // The code reads just cbagrupar_cliente and cbordem_numerica; when they are unmarked the other
    // choice of the pair applies, which is also the initial one.
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cliente"), QStringLiteral("Cliente"), false}}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true},
                  {QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false}}}};
    if (resumido) {
        // The field names are the aliases made by apelido, plus I_QUANTIDADE for the sum. The
        // closing true marks a column to be added up, which the customer footer looks for. The
        // detailed window declares no columns because it builds its own bands.
        d.colunas = {
            {QStringLiteral("Número"), "O_NUMERO", 45, Align::Right},
            {QStringLiteral("Emissão"), "O_EMISSAO", 58},
            {QStringLiteral("Hora"), "O_HORA_EMISSAO_ORDEM_SERVICO", 35},
            {QStringLiteral("Fecham."), "O_DATA_FECHAMENTO", 58},
            {QStringLiteral("Descrição da Ordem de Serviço"), "O_DESCRICAO", 145},
            {QStringLiteral("Cliente"), "O_CLIENTE", 45, Align::Right},
            {QStringLiteral("Razão Social / Nome do Cliente"), "CL_NOME", 175},
            {QStringLiteral("Placa"), "VE_PLACA", 55},
            {QStringLiteral("Veículo"), "VE_DESCRICAO", 105},
            {QStringLiteral("Quantidade"), "I_QUANTIDADE", 70, Align::Right, kQuantidade, true},
            {QStringLiteral("Produtos"), "O_TOTAL_PRODUTO", 75, Align::Right, kDinheiro, true},
            {QStringLiteral("Serviços"), "O_TOTAL_SERVICO", 75, Align::Right, kDinheiro, true},
            {QStringLiteral("Total"), "O_TOTAL_ORDEM_SERVICO", 80, Align::Right, kDinheiro, true}};
        d.contagem = kContagem;
    }
    return d;
}

// Places the report's texts in design pixels.
struct Pena {
    // Refers to the band without owning it, so a Pena must not outlive its band. Each one writes a
    // single band in a single font.
    Band& banda;
    Font fonte;
    Element& rotulo(const QString& nome, double x, double y, double w, const QString& texto,
                    Align a = Align::Left) {
        // The height is fixed at 12, so callers give just the position and the width.
        return banda.add(Element::label(nome, {x, y, w, 12}, texto, fonte, a));
    }
    Element& campo(const char* nome, double x, double y, double w, Align a = Align::Left,
                   const QString& mascara = {}) {
        // One name gives both the data field and the element: "O_NUMERO" prints that field in an
        // element called "qrdo_numero". It must match an alias of the statement.
        const QString n = QString::fromLatin1(nome);
        return banda.add(Element::dataField(QStringLiteral("qrd") + n.toLower(), {x, y, w, 12}, n,
                                            fonte, a, mascara));
    }
    Element& total(const QString& nome, double x, double y, double w, const QString& mascara) {
        // The name is that of a total registered with addTotal; "total_ordem" gives the element
        // "qrttotal_ordem". Totals are set flush right to line up with the numbers above them.
        return banda.add(Element::totalField(QStringLiteral("qrt") + nome, {x, y, w, 12}, nome,
                                             mascara, fonte, Align::Right));
    }
};

// Where each printed field of the detailed report stands: x and width.
struct Posicao {
    // Alias of the field in the result. Title and value are both placed from the same entry, so
    // they keep the same position, width and alignment.
    const char* campo;
    const char* titulo;
    double x;
    double largura;
    Align alinhamento = Align::Left;
    // Left null for a field printed without a mask, which campos turns into an empty one.
    const char* mascara = nullptr;
};
// Each column starts a few pixels after the end of the one before: the number takes 0 to 45 and
// the date begins at 50. Keep these gaps when changing a width, or neighbouring texts will touch.
const Posicao kOrdem[] = {
    {"O_NUMERO", "Número", 0, 45, Align::Right},
    {"O_EMISSAO", "Emissão", 50, 55},
    {"O_HORA_EMISSAO_ORDEM_SERVICO", "Hora", 108, 32},
    {"O_DATA_FECHAMENTO", "Fecham.", 143, 55},
    {"O_DESCRICAO", "Descrição da Ordem", 201, 150},
    {"O_CLIENTE", "Cliente", 354, 40, Align::Right},
    {"CL_NOME", "Nome do Cliente", 398, 150},
    {"VE_PLACA", "Placa", 551, 50},
    {"VE_DESCRICAO", "Desc. do Veículo", 604, 110},
};
// Under a customer's header the order drops the customer and its texts widen.
const Posicao kOrdemCliente[] = {
    {"O_NUMERO", "Número", 0, 45, Align::Right},
    {"O_EMISSAO", "Emissão", 50, 55},
    {"O_HORA_EMISSAO_ORDEM_SERVICO", "Hora", 108, 32},
    {"O_DATA_FECHAMENTO", "Fecham.", 143, 55},
    {"O_DESCRICAO", "Descrição da Ordem de Serviço", 201, 250},
    {"VE_PLACA", "Placa", 455, 55},
    {"VE_DESCRICAO", "Descrição do Veículo", 513, 200},
};
// Starts at 50, so the items stand indented under the number of their order.
const Posicao kItem[] = {
    {"I_PRODUTO", "Produto", 50, 45, Align::Right},
    {"I_DESCRICAO_PRODUTO", "Descrição do Produto", 100, 250},
    {"I_QUANTIDADE", "Quantidade", 353, 70, Align::Right, ",0.000"},
    {"I_UNIDADE_PRODUTO", "UN", 428, 25},
    {"I_VALOR", "Valor", 455, 70, Align::Right, ",0.00"},
    {"I_PERCENTUAL_DESCONTO", "% Desc.", 528, 50, Align::Right, ",0.00"},
    {"I_TOTAL", "Total", 580, 80, Align::Right, ",0.00"},
};
// These two repeat the positions of I_QUANTIDADE and I_TOTAL in the item table, so each total
// falls under its column. Moving a column there means moving it here, and the widths 70 and 80
// given with the totals follow the same rule.
constexpr double kXQuantidade = 353;
constexpr double kXTotal = 580;

// Taking the array by reference lets the compiler supply its length, so a table can gain or lose
// entries without a count to maintain.
template <std::size_t N>
void titulos(Pena& p, const Posicao (&posicoes)[N], double y) {
    for (const Posicao& c : posicoes) {
        p.rotulo(QStringLiteral("qrl") + QString::fromLatin1(c.campo).toLower(), c.x, y, c.largura,
                 QString::fromUtf8(c.titulo), c.alinhamento);
    }
}
// Counterpart of titulos: called with the same table, it puts the values exactly under their
// titles.
template <std::size_t N>
void campos(Pena& p, const Posicao (&posicoes)[N], double y) {
    for (const Posicao& c : posicoes) {
        p.campo(c.campo, c.x, y, c.largura, c.alinhamento,
                c.mascara ? QString::fromLatin1(c.mascara) : QString());
    }
}

// Adds to the base window what the declaration cannot express: a type chosen from a list, the
// status marks and the grouped layouts.
class Tfrmrel_ordem_servico_oficina_mecanica : public forms::JanelaRelatorio {
public:
    Tfrmrel_ordem_servico_oficina_mecanica(bool resumido, QWidget* pai)
        : forms::JanelaRelatorio(declaracao_ordem_servico(resumido), pai), resumido_(resumido) {
        // The type of order closes the filter box: a list, not a code.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        // Needs the base constructor to have built the filter box with a grid layout, since the
        // new row is appended to that grid.
        auto* grade = qobject_cast<QGridLayout*>(gb->layout());
        cbfiltrar_tipo_ = new QCheckBox(QStringLiteral("Tipo da Ordem de Serviço Mecânica"), gb);
        cbfiltrar_tipo_->setObjectName(QStringLiteral("cbfiltrar_tipo_ordem_servico_mecanica"));
        cbtipo_ = new QComboBox(gb);
        cbtipo_->setObjectName(QStringLiteral("cbtipo_ordem_servico_mecanica"));
        cbtipo_->addItems(kTipos);
        // Starts with no type chosen, which valida_membro recognises by the negative index.
        cbtipo_->setCurrentIndex(-1);
        cbtipo_->hide();
        auto* linha = new QHBoxLayout;
        linha->addWidget(cbtipo_);
        // The stretch takes the spare width, so the list keeps its own size at the left.
        linha->addStretch();
        // Read once before adding anything: placing the check box makes the grid grow, and a
        // second call would put the list one row lower.
        const int r = grade->rowCount();
        grade->addWidget(cbfiltrar_tipo_, r, 0);
        grade->addLayout(linha, r, 1);
        // The clicked signal comes from the user and not from setChecked, so clearing the box in
        // code does not run this; limpa_membro hides the list itself for that reason.
        connect(cbfiltrar_tipo_, &QCheckBox::clicked, this, [this](bool marcado) {
            cbtipo_->setVisible(marcado);
            if (marcado) {
                cbtipo_->setFocus();
            }
        });
        // Null in the summary, which declares no product filter; the button looked up next is
        // missing there too, hence its test.
        edtproduto_ = findChild<QLineEdit*>(QStringLiteral("edtproduto"));
        if (auto* sb = findChild<QToolButton*>(QStringLiteral("sbproduto"))) {
            // Pressed comes before the click that opens the lookup.
            connect(sb, &QToolButton::pressed, this,
                    [] { origem_dados = QStringLiteral("Servidor"); });
        }
    }

protected:
    // Reads the grouping and sort boxes at the moment of the call, so the statement follows their
    // current state.
    std::string consulta(const std::string& filtro) const override {
        return monta_consulta(resumido_, por_cliente(), marcada(QStringLiteral("cbordem_numerica")),
                              filtro);
    }

    // The product lookup lists the server's products, whatever a till window left chosen.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // In the summary the pointer is null and matches no object, so events go straight to the
        // base.
        if (alvo == edtproduto_ && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
            origem_dados = QStringLiteral("Servidor");
        }
        // The base receives the event in either case; the origin is set first so that it is
        // already in place when the key is handled.
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

    // Puts the type row back to its unmarked look, with the list hidden.
    void limpa_membro() override {
        cbfiltrar_tipo_->setChecked(false);
        cbtipo_->hide();
        // In the detailed window the last type stays selected behind the hidden list and shows
        // again when the box is marked; it has no effect while the box is unmarked.
        if (resumido_) {
            cbtipo_->setCurrentIndex(-1);
        }
    }

    void valida_membro() override {
        // A marked box with nothing chosen would bind an empty text as the type. An unmarked box
        // passes whatever the list holds.
        if (cbfiltrar_tipo_->isChecked() && cbtipo_->currentIndex() < 0) {
            mostra_mensagem(
                QStringLiteral("Tipo da Ordem de Serviço Mecânica não Informado. Preencha o Campo "
                               "para Continuar..."));
            cbtipo_->setFocus();
            // Leaves by exception after the message and the focus, so the caller does not go on to
            // build the report.
            throw Abort();
        }
    }

    // The type after the codes, the statuses last, its lines without a closing return.
    void monta_membro(QString& filtro) override {
        // Carriage return that ends a line in the three filter texts. Labels, complements and
        // values are parallel columns, so each filter must add the same number of line ends to all
        // three.
        const QChar fim(13);
        if (cbfiltrar_tipo_->isChecked()) {
            filtro += QStringLiteral(
                "  AND O.TIPO_ORDEM_SERVICO_MECANICA = :TIPO_ORDEM_SERVICO_MECANICA");
            // The condition and its parameter are added together, as one without the other would
            // leave the statement and its bindings out of step.
            defineParametro("TIPO_ORDEM_SERVICO_MECANICA", cbtipo_->currentText());
            rotulos_filtro_relatorio += QStringLiteral("Tipo O.S. ==>") + fim;
            complemento_filtro_relatorio += QStringLiteral(" ") + fim;
            valores_filtro_relatorio += QStringLiteral(" - ") + cbtipo_->currentText() + fim;
        }
        // Printed whatever is marked, so the filter band states the statuses even when no choice
        // was made.
        rotulos_filtro_relatorio += QStringLiteral("Ordens com Status ==>");
        complemento_filtro_relatorio += QStringLiteral(" ");
        int marcados = 0;
        for (const StatusOrdem& s : kStatus) {
            marcados += marcada(QLatin1String(s.caixa)) ? 1 : 0;
        }
        // No box marked means the same as all four marked: an empty selection lists every status
        // of the table rather than nothing.
        const bool todos = marcados == 0 || marcados == static_cast<int>(std::size(kStatus));
        QString condicao;
        QString marcas = QStringLiteral("   ");
        for (const StatusOrdem& s : kStatus) {
            // With a full selection no entry is skipped, so the condition still names the four
            // statuses and an order with a null or different status stays out.
            if (!todos && !marcada(QLatin1String(s.caixa))) {
                continue;
            }
            const std::string parametro = std::string("STATUS_") + s.palavra;
            // With "Aberta" and "Faturada" marked this builds "(O.STATUS = :STATUS_Aberta) OR
            // (O.STATUS = :STATUS_Faturada)".
            condicao +=
                QString(condicao.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR (")) +
                QStringLiteral("O.STATUS = :") + QString::fromStdString(parametro) +
                QStringLiteral(")");
            defineParametro(parametro, QString::fromLatin1(s.palavra));
            marcas += QString::fromLatin1(resumido_ ? s.marca_resumido : s.marca_detalhado);
        }
        // The outer brackets are needed because AND binds tighter than OR: without them the second
        // status would escape the other filters. The condition is never empty here, since zero
        // marks count as all.
        filtro += QStringLiteral("  AND (") + condicao + QStringLiteral(")");
        valores_filtro_relatorio +=
            todos ? QString::fromLatin1(resumido_ ? kTodosResumido : kTodosDetalhado) : marcas;
    }

    // The summary without grouping keeps the page as the base made it from the declared columns;
    // the other layouts replace its bands.
    void ajusta_relatorio(report::Report& r) override {
        if (resumido_) {
            if (por_cliente()) {
                resumo_por_cliente(r);
            }
            return;
        }
        detalhado(r);
    }

private:
    // Used by both the statement and the layout, so the sort order and the groups follow the same
    // box.
    bool por_cliente() const { return marcada(QStringLiteral("cbagrupar_cliente")); }

    // Per customer: a header with code and name, the lines without them, a footer with the
    // name, the count of orders and the four sums.
    static void resumo_por_cliente(report::Report& r) {
        // A private copy of the declared columns, free to be cut and widened without touching the
        // window's own declaration.
        std::vector<forms::ColunaRelatorio> colunas = declaracao_ordem_servico(true).colunas;
        // The customer's code and name move to the group header, which frees 45 + 175 = 220
        // pixels.
        std::erase_if(colunas, [](const forms::ColunaRelatorio& c) {
            return c.campo == "O_CLIENTE" || c.campo == "CL_NOME";
        });
        // The room of the customer's columns goes to the texts.
        for (forms::ColunaRelatorio& c : colunas) {
            if (c.campo == "O_DESCRICAO" || c.campo == "VE_DESCRICAO") {
                // Two texts gain 100 each, so the line goes from 1021 to 1001 pixels (1021 - 220 +
                // 200) and still fits the page.
                c.largura += 100;
            }
        }
        // A temporary page is laid out with the new columns, and just the contents of three of its
        // bands are taken; the other bands of the report stay as they were.
        const auto pagina = forms::pagina_padrao(colunas, true, papel_relatorio_tipo, kContagem);
        for (const char* banda : {"colunas", "detalhe", "resumo"}) {
            r.band(QString::fromLatin1(banda)).elements =
                pagina->band(QString::fromLatin1(banda)).elements;
        }
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // A group breaks when its field changes, so it depends on the statement keeping each
        // customer's rows together.
        report::Group& g = r.addGroup(QStringLiteral("cliente"), QStringLiteral("O_CLIENTE"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_cliente"), 18, &g);
        cab.add(Element::line(QStringLiteral("qrlinha_cliente"), {0, 1}, {w, 1}));
        Pena c{cab, negrito};
        c.campo("O_CLIENTE", 0, 4, 45, Align::Right);
        c.campo("CL_NOME", 50, 4, 450);

        // Counts rows, which equals counting orders because the summary has one row per order.
        r.addTotal(QStringLiteral("ordens_cliente"), {}, &g).function =
            report::TotalFunction::Count;
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cliente"), 20, &g);
        Pena f{rod, negrito};
        // Created without text; the count is known when the footer prints and is filled in then.
        f.rotulo(QStringLiteral("qrlcontagem_cliente"), 0, 5, 150, {});
        // x follows the left edge of the current column, and inicio ends as the left edge of the
        // first summed one, starting from the page width so that min can lower it.
        double x = 0;
        double inicio = w;
        for (const forms::ColunaRelatorio& col : colunas) {
            if (col.soma) {
                const QString total =
                    QStringLiteral("cliente_") + QString::fromStdString(col.campo);
                r.addTotal(total, QString::fromStdString(col.campo), &g);
                f.total(total, x, 5, col.largura - 4, col.mascara);
                // The columns before the quantity take 45 + 58 + 35 + 58 + 245 + 55 + 205 = 701
                // pixels, so inicio becomes 701.
                inicio = std::min(inicio, x);
            }
            // Advances for every column, summed or not, or the totals would slide away from their
            // columns.
            x += col.largura;
        }
        // Has to come after the loop, which finds inicio. With 701 the label is 541 wide and runs
        // from 155 to 696, five pixels short of the first sum.
        f.rotulo(QStringLiteral("qrlnome_cliente_total"), 155, 5, inicio - 160, {}, Align::Right);
        rod.add(Element::line(QStringLiteral("qrlinha_rodape_cliente"), {inicio, 1}, {w, 1}));
        // Runs at print time, when the group's totals and the customer's row are available. The
        // cast to an integer makes the count print without decimals.
        rod.beforePrint = [](Band& b, Context& ctx) {
            b.element(QStringLiteral("qrlcontagem_cliente")).text =
                QStringLiteral("%1 %2")
                    .arg(static_cast<qlonglong>(ctx.total(QStringLiteral("ordens_cliente"))))
                    .arg(kContagem);
            b.element(QStringLiteral("qrlnome_cliente_total")).text =
                ctx.text(QStringLiteral("CL_NOME")) + QStringLiteral(" ==>");
        };
    }

    // Each order as a block: its line, its items, its total; under a customer when grouped.
    void detalhado(report::Report& r) const {
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const Font normal{QStringLiteral("Arial"), 7.5};
        const Font linha{QStringLiteral("Arial"), 6.75};
        const bool cliente = por_cliente();

        Band& colunas = r.band(QStringLiteral("colunas"));
        // The declaration has no columns for this window, so the band is emptied and filled by
        // hand: order titles at 1, item titles at 14 and the rule at 28, within a height of 30.
        colunas.elements.clear();
        colunas.height = 30;
        Pena t{colunas, negrito};
        if (cliente) {
            titulos(t, kOrdemCliente, 1);
        } else {
            titulos(t, kOrdem, 1);
        }
        titulos(t, kItem, 14);
        colunas.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 28}, {w, 28}));

        // Stays null without customer grouping; the later uses are under the same condition.
        report::Group* gc = nullptr;
        if (cliente) {
            // The customer's group is added before the order's, in the same sequence as the sort
            // keys of the statement.
            gc = &r.addGroup(QStringLiteral("cliente"), QStringLiteral("O_CLIENTE"));
            r.addTotal(QStringLiteral("quantidade_cliente"), QStringLiteral("I_QUANTIDADE"), gc);
            r.addTotal(QStringLiteral("total_cliente"), QStringLiteral("I_TOTAL"), gc);
        }
        report::Group& go = r.addGroup(QStringLiteral("ordem"), QStringLiteral("O_NUMERO"));
        // Totals add up the printed item lines, not the order's stored totals, which this window
        // does not select. With a product filter they cover just the lines shown.
        r.addTotal(QStringLiteral("quantidade_ordem"), QStringLiteral("I_QUANTIDADE"), &go);
        r.addTotal(QStringLiteral("total_ordem"), QStringLiteral("I_TOTAL"), &go);
        // Registered without a group, so these run over the whole report.
        r.addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("I_QUANTIDADE"));
        r.addTotal(QStringLiteral("total_geral"), QStringLiteral("I_TOTAL"));

        // The name the customer's footer prints, taken when its header prints.
        auto nome = std::make_shared<QString>();
        if (cliente) {
            Band& cab =
                r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_cliente"), 16, gc);
            cab.add(Element::line(QStringLiteral("qrlinha_cliente"), {0, 1}, {w, 1}));
            Pena c{cab, negrito};
            c.campo("O_CLIENTE", 0, 3, 45, Align::Right);
            c.campo("CL_NOME", 50, 3, 450);
            // Header and footer closures outlive this method, so they share ownership of the
            // string; a reference to a local would dangle by the time the bands print.
            cab.beforePrint = [nome](Band&, Context& ctx) {
                *nome = ctx.text(QStringLiteral("CL_NOME"));
            };
        }
        Band& cabOrdem =
            r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_ordem"), 14, &go);
        Pena o{cabOrdem, normal};
        if (cliente) {
            // Must use the same table as the titles above, or the values would not stand under
            // their headings.
            campos(o, kOrdemCliente, 1);
        } else {
            campos(o, kOrdem, 1);
        }

        Band& detalhe = r.band(QStringLiteral("detalhe"));
        detalhe.elements.clear();
        Pena d{detalhe, linha};
        campos(d, kItem, 0);

        Band& fimOrdem = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_ordem"), 16, &go);
        Pena fo{fimOrdem, negrito};
        fimOrdem.add(Element::line(QStringLiteral("qrlinha_ordem"), {kXQuantidade, 1}, {w, 1}));
        // Begins at 100 and is 353 - 105 = 248 wide, so the text ends at 348, five pixels before
        // the quantity.
        fo.rotulo(QStringLiteral("qrltotal_ordem"), 100, 3, kXQuantidade - 105,
                  QStringLiteral("Total da Ordem de Serviço ==>"), Align::Right);
        fo.total(QStringLiteral("quantidade_ordem"), kXQuantidade, 3, 70, kQuantidade);
        fo.total(QStringLiteral("total_ordem"), kXTotal, 3, 80, kDinheiro);

        if (cliente) {
            Band& fimCliente =
                r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cliente"), 18, gc);
            Pena fc{fimCliente, negrito};
            fimCliente.add(
                Element::line(QStringLiteral("qrlinha_rodape_cliente"), {kXQuantidade, 1}, {w, 1}));
            fc.rotulo(QStringLiteral("qrlnome_cliente_total"), 0, 4, kXQuantidade - 5, {},
                      Align::Right);
            fc.total(QStringLiteral("quantidade_cliente"), kXQuantidade, 4, 70, kQuantidade);
            fc.total(QStringLiteral("total_cliente"), kXTotal, 4, 80, kDinheiro);
            // Prints the name kept by the header, so it does not depend on which row is current
            // when the footer prints.
            fimCliente.beforePrint = [nome](Band& b, Context&) {
                b.element(QStringLiteral("qrlnome_cliente_total")).text =
                    *nome + QStringLiteral(" ==>");
            };
        }

        Band& resumo = r.band(QStringLiteral("resumo"));
        // Replaces the base's closing band with the overall totals, placed under the same two item
        // columns.
        resumo.elements.clear();
        resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
        Pena s{resumo, negrito};
        s.rotulo(QStringLiteral("qrltotal_geral"), 100, 4, kXQuantidade - 105,
                 QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), Align::Right);
        s.total(QStringLiteral("quantidade_geral"), kXQuantidade, 4, 70, kQuantidade);
        s.total(QStringLiteral("total_geral"), kXTotal, 4, 80, kDinheiro);
    }

    // Set once at construction. The base is built before this field, which is why its declaration
    // is made from the constructor's parameter.
    bool resumido_;
    // Both widgets are created with the filter box as parent, so Qt deletes them; these are plain
    // pointers to reach them.
    QCheckBox* cbfiltrar_tipo_ = nullptr;
    QComboBox* cbtipo_ = nullptr;
    QLineEdit* edtproduto_ = nullptr;  // the detailed window's only
};

}  // namespace ordem_servico_oficina

void registra_ordem_servico_oficina_mecanica() {
    using namespace ordem_servico_oficina;
    // One pass per window, so both screens share the class and differ by the flag alone.
    for (const bool resumido : {false, true}) {
        // The flag is captured by value because the factory is called after the loop has ended.
        registerScreen(resumido ? kTelaResumido : kTelaDetalhado,
                       resumido ? kTituloResumido : kTituloDetalhado,
                       [resumido](QWidget* pai) -> std::unique_ptr<QDialog> {
                           return std::make_unique<Tfrmrel_ordem_servico_oficina_mecanica>(resumido,
                                                                                           pai);
                       });
    }
}

}  // namespace zx::relatorios_vendas
