/*
 * Lists customers' loyalty cards, filtered by card status, kind of person, place, route and line
 * of business, and optionally grouped by city. The declaration supplies the filters, options and
 * columns; monta_membro turns the ticked options into SQL conditions with bound parameters, and
 * consulta joins that filter to the select and picks the ordering. ajusta_relatorio then alters
 * the report's layout for the address line and the city groups. por_cidade drives both the query
 * and the layout, so the rows arrive sorted the way the city groups need.
 */
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/filtros_relatorio.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>

#include <memory>
#include <string>
#include <utility>

namespace zx::relatorios_vendas {
namespace cartao_fidelidade_cliente {

using report::Align;
using report::Band;
using report::BandKind;
using report::Context;
using report::Element;
using report::Font;

// The screen's registered name, also used as the declaration's tela.
const QString kTela = QStringLiteral("frmrel_cartao_fidelidade_cliente");
const QString kTitulo = QStringLiteral("Relatório do Cartão Fidelidade dos Clientes");
const QString kContagem = QStringLiteral("Registros");

// Ends before any WHERE, which must come with the filter. The aliases such as CL_NOME are the
// names that the columns and data fields read. ES supplies no selected column, but a second row of
// it for the same state would repeat the card in the ungrouped list.
const char* const kSelecao =
    R"sql( SELECT I.NUMERO_CARTAO_FIDELIDADE I_NUMERO_CARTAO_FIDELIDADE, CL.CADASTRO CL_CADASTRO, CL.NOME CL_NOME, CL.FANTASIA
        CL_FANTASIA, CL.ENDERECO CL_ENDERECO, CL.BAIRRO CL_BAIRRO, CL.CIDADE CL_CIDADE, CI.NOME CI_NOME, CI.ESTADO
        CI_ESTADO, CL.CNPJ_CPF CL_CNPJ_CPF, CL.FONE_01 CL_FONE_01
 FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE I
 LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = I.CLIENTE)
 LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = CL.CIDADE)
 LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO ES ON(ES.ESTADO = CI.ESTADO))sql";

// Grouped by city, every printed column is grouped on: two cards alike in all of them print once.
const char* const kAgrupamento = R"sql(
 GROUP BY CL.CIDADE, CI.NOME, CI.ESTADO, I.NUMERO_CARTAO_FIDELIDADE, CL.CADASTRO, CL.NOME, CL.FANTASIA,
          CL.ENDERECO, CL.BAIRRO, CL.FONE_01, CL.CNPJ_CPF)sql";
// Completes the city orderings in consulta, each of which ends in a comma and is not valid SQL
// without this tail. Together they name every column of kAgrupamento.
const char* const kFimOrdemCidade = R"sql(
          CL.ENDERECO, CL.BAIRRO, CL.FONE_01, CL.CNPJ_CPF)sql";

// The option names given here are read back as text through marcada in monta_membro, consulta and
// por_cidade, so renaming one means changing it there too.
forms::DeclaracaoRelatorio declaracao_cartao() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("CL");
    // Cards of people registered as customers only; people belong to no company.
    d.condicao_inicial = QStringLiteral(" WHERE CL.TIPO_CLIENTE = '2'");

    // A local copy of the shared filter, so the new captions affect this report alone.
    forms::FiltroCodigo cidade = filtro_venda_vendedor(QStringLiteral("cidade"));
    cidade.legenda = QStringLiteral("Cidade do Cliente");
    cidade.assunto = QStringLiteral("Cidade");

    d.codigos = {cidade, forms::filtro_estado_relatorio(QStringLiteral("Estado do Cliente")),
                 filtro_venda_vendedor(QStringLiteral("rota")),
                 filtro_venda_vendedor(QStringLiteral("ramo_atividade"))};

    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_cartao_ativo"), QStringLiteral("Cartões Ativos"), true},
                  {QStringLiteral("cblistar_cartao_inativo"), QStringLiteral("Cartões Inativos"), false},
                  {QStringLiteral("cblistar_pessoa_fisica"), QStringLiteral("Pessoa Física"), true},
                  {QStringLiteral("cblistar_pessoa_juridica"), QStringLiteral("Pessoa Jurídica"), true}}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cidade"), QStringLiteral("Cidade"), false}}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordenar por "),
                 true,
                 {{QStringLiteral("cbordenar_cartao"), QStringLiteral("Nº Cartão"), false},
                  {QStringLiteral("cbordenar_nome"), QStringLiteral("Nome do Cliente"), true},
                  {QStringLiteral("cbordenar_fantasia"), QStringLiteral("Fantasia do Cliente"), false}}}};
    // The field names are the aliases of kSelecao. The first width, 60, is also where
    // acrescenta_endereco starts its address.
    d.colunas = {{QStringLiteral("Nº Cartão"), "I_NUMERO_CARTAO_FIDELIDADE", 60, Align::Right},
                 {QStringLiteral("Cadastro"), "CL_CADASTRO", 50, Align::Right},
                 {QStringLiteral("Razão Social / Nome do Cliente"), "CL_NOME", 210},
                 {QStringLiteral("Fantasia / Sobrenome"), "CL_FANTASIA", 160},
                 {QStringLiteral("Cnpj / Cpf"), "CL_CNPJ_CPF", 105},
                 {QStringLiteral("Fone 01"), "CL_FONE_01", 85}};
    d.contagem = kContagem;
    return d;
}

// One line of the filter band without its carriage return (the last one).
void acrescenta_linha(const QString& rotulo, const QString& valor) {
    // The three texts run in parallel and must grow together, or labels and values would stop
    // lining up. With no line break added, a later append would continue on this same line.
    rotulos_filtro_relatorio += rotulo;
    complemento_filtro_relatorio += QStringLiteral(" ");
    valores_filtro_relatorio += valor;
}

class Tfrmrel_cartao_fidelidade_cliente : public forms::JanelaRelatorio {
public:
    // The base constructor has to create the filter boxes first, because findChild looks them up
    // by name and the code below uses the results directly.
    explicit Tfrmrel_cartao_fidelidade_cliente(QWidget* pai) : forms::JanelaRelatorio(declaracao_cartao(), pai) {
        // City and state exclude each other.
        auto* cidade = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_cidade"));
        auto* estado = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_estado"));
        // Runs once for each direction, so ticking either box clears the other.
        for (auto [cb, outro] : {std::pair{cidade, estado}, std::pair{estado, cidade}}) {
            // clicked is emitted for the user's action and not for setChecked, so clearing the
            // other box does not call this handler again. For the same reason marcaFiltro has to
            // be called by hand for the box just cleared.
            connect(cb, &QCheckBox::clicked, this, [this, cb, outro](bool marcado) {
                if (marcado && outro->isChecked()) {
                    outro->setChecked(false);
                    marcaFiltro(outro);
                    marcaFiltro(cb);  // the focus back on its own code
                }
            });
        }
        // The full address is a choice "Limpar" leaves as it was: outside the declared options.
        auto* listar = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // The group box is the Qt parent and deletes the check box with itself.
        endereco_completo_ = new QCheckBox(QStringLiteral("Endereço, Bairro, e Cidade"), listar);
        endereco_completo_->setObjectName(QStringLiteral("cblistar_endereco_completo"));
        listar->layout()->addWidget(endereco_completo_);
    }

protected:
    // Adds a condition only when exactly one box of a pair is ticked. Both ticked and none ticked
    // mean the same thing: no restriction.
    void monta_membro(QString& filtro) override {
        const bool ativos = marcada(QStringLiteral("cblistar_cartao_ativo"));
        const bool inativos = marcada(QStringLiteral("cblistar_cartao_inativo"));
        if (ativos != inativos) {
            // The column tells inactive cards, so the choice is inverted: active cards alone are
            // those with INATIVO equal to Nao. The title changes here as well, to say which cards
            // were kept.
            filtro += QStringLiteral("  AND I.INATIVO = :CARTAO_INATIVO");
            defineParametro("CARTAO_INATIVO", ativos ? QStringLiteral("Nao") : QStringLiteral("Sim"));
            titulo_relatorio = ativos ? QStringLiteral("Relatório do Cartão Fidelidade (Ativos) dos Clientes")
                                      : QStringLiteral("Relatório do Cartão Fidelidade (Inativos) dos Clientes");
        }
        const bool fisica = marcada(QStringLiteral("cblistar_pessoa_fisica"));
        const bool juridica = marcada(QStringLiteral("cblistar_pessoa_juridica"));
        // The marks show what is really listed, not what was ticked. With neither box ticked no
        // condition is added, so both get an X; with only Pessoa Física ticked, Pessoa Jurídica
        // stays blank.
        const QString marca_fisica = fisica || !juridica ? QStringLiteral("( X )") : QStringLiteral("(   )");
        const QString marca_juridica = juridica || !fisica ? QStringLiteral("( X )") : QStringLiteral("(   )");
        acrescenta_linha(QStringLiteral("Clientes ==>"),
                         QStringLiteral("   ") + marca_fisica +
                             QStringLiteral(" Pessoa Física                         ") + marca_juridica +
                             QStringLiteral(" Pessoa Jurídica"));
        if (fisica != juridica) {
            // The value travels as a parameter, and the name in the text must equal the one given
            // to defineParametro.
            filtro += QStringLiteral("  AND CL.TIPO_PESSOA = :TIPO_PESSOA");
            defineParametro("TIPO_PESSOA", fisica ? QStringLiteral("Fisica") : QStringLiteral("Juridica"));
        }
    }

    // The text is built in the order SQL requires: select and joins, filter, grouping if by city,
    // then ordering. Card number is tested first, then trade name, and the customer's name is the
    // fallback when neither is marked.
    std::string consulta(const std::string& filtro) const override {
        const bool cartao = marcada(QStringLiteral("cbordenar_cartao"));
        const bool fantasia = marcada(QStringLiteral("cbordenar_fantasia"));
        std::string sql = kSelecao;
        sql += "\n" + filtro;
        if (por_cidade()) {
            sql += kAgrupamento;
            // City name, state and code lead every variant, so the rows of a city stay together;
            // the code keeps apart two cities with the same name and state. The chosen order
            // applies inside the city.
            sql += cartao ? "\n ORDER BY CI.NOME, CI.ESTADO, CL.CIDADE, I.NUMERO_CARTAO_FIDELIDADE, CL.CADASTRO, "
                            "CL.NOME, CL.FANTASIA,"
                   : fantasia ? "\n ORDER BY CI.NOME, CI.ESTADO, CL.CIDADE, CL.FANTASIA, I.NUMERO_CARTAO_FIDELIDADE, "
                                "CL.CADASTRO, CL.NOME,"
                              : "\n ORDER BY CI.NOME, CI.ESTADO, CL.CIDADE, CL.NOME, I.NUMERO_CARTAO_FIDELIDADE, "
                                "CL.CADASTRO, CL.FANTASIA,";
            return sql + kFimOrdemCidade;
        }
        // Without groups there is no GROUP BY, so cards alike in all columns are listed
        // separately. Customers sharing a trade name are ordered by name.
        return sql + (cartao     ? "\n ORDER BY I.NUMERO_CARTAO_FIDELIDADE"
                      : fantasia ? "\n ORDER BY CL.FANTASIA, CL.NOME"
                                 : "\n ORDER BY CL.NOME");
    }

    // The four layouts: the short one, with the address line, and each inside city groups.
    void ajusta_relatorio(report::Report& r) override {
        // The two changes touch different bands, so either can be applied without the other.
        if (endereco_completo_->isChecked()) {
            acrescenta_endereco(r);
        }
        if (por_cidade()) {
            agrupa_cidade(r);
        }
    }

private:
    // Read by both consulta and ajusta_relatorio; if they disagreed, groups would be printed over
    // rows not sorted by city.
    bool por_cidade() const { return marcada(QStringLiteral("cbagrupar_cidade")); }

    // A second caption and detail line: "Endereço" under "Cadastro", "Bairro", and the city's
    // name under "Cnpj / Cpf".
    static void acrescenta_endereco(report::Report& r) {
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        struct Coluna {
            const char* titulo;
            const char* campo;
            double x, largura;
        };
        // Each piece starts where the previous one ends: 60 + 270 = 330 and 330 + 160 = 490. The
        // elements are made 4 narrower than that, which leaves a gap between neighbours.
        const Coluna colunas[] = {{"Endereço", "CL_ENDERECO", 60, 270},
                                  {"Bairro", "CL_BAIRRO", 330, 160},
                                  {"Cidade", "CI_NOME", 490, 190}};
        Band& titulos = r.band(QStringLiteral("colunas"));
        // Room for a second caption row: it starts at 15 and is 13 high, so it ends at 28. The
        // rule under the captions moves to 29, where it would otherwise cross the new row.
        titulos.height = 30;
        for (Element& e : titulos.elements) {
            if (e.kind == report::ElementKind::Line) {
                e.rect.moveTop(29);
            }
        }
        Band& linha = r.band(QStringLiteral("detalhe"));
        // The second detail row starts at 12 and is 12 high, ending at 24 within the 26.
        linha.height = 26;
        for (const Coluna& c : colunas) {
            const QString campo = QString::fromLatin1(c.campo);
            // CL_ENDERECO gives the element names qrlcl_endereco and qrdcl_endereco. The captions
            // hold accented letters and are read as UTF-8, while the field names are plain ASCII.
            titulos.add(Element::label(QStringLiteral("qrl") + campo.toLower(), {c.x, 15, c.largura - 4, 13},
                                       QString::fromUtf8(c.titulo), cabecalho));
            linha.add(Element::dataField(QStringLiteral("qrd") + campo.toLower(), {c.x, 12, c.largura - 4, 12}, campo,
                                         detalhe));
        }
    }

    // Each city opens with its code and name and closes with its own count.
    static void agrupa_cidade(report::Report& r) {
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // Breaks on the city's code rather than its name, so namesakes get separate groups and
        // counts.
        report::Group& g = r.addGroup(QStringLiteral("cidade"), QStringLiteral("CL_CIDADE"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_cidade"), 18, &g);
        cab.add(Element::line(QStringLiteral("qrlinha_grupo_cidade"), {0, 1}, {w, 1}));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_cidade"), {0, 4, 56, 13}, QStringLiteral("CL_CIDADE"),
                                   negrito, Align::Right));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_nome_cidade"), {64, 4, 400, 13}, QStringLiteral("CI_NOME"),
                                   negrito));
        // Counts lines instead of summing a field, so the field name is left empty.
        r.addTotal(QStringLiteral("linhas_cidade"), {}, &g).function = report::TotalFunction::Count;
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_cidade"), 18, &g);
        rod.add(Element::label(QStringLiteral("qrlcontagem_cidade"), {0, 3, 200, 13}, {}, negrito));
        // Runs as the footer is printed, when the city's count is known: 12 cards give "12
        // Registros". The total is cast to an integer so that it prints without decimals.
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlcontagem_cidade")).text =
                QStringLiteral("%1 %2")
                    .arg(static_cast<qlonglong>(c.total(QStringLiteral("linhas_cidade"))))
                    .arg(kContagem);
        };
    }

    // Set in the constructor and owned by its group box; kept here so that ajusta_relatorio can
    // read it without a lookup by name.
    QCheckBox* endereco_completo_ = nullptr;
};

}  // namespace cartao_fidelidade_cliente

void registra_cartao_fidelidade_cliente() {
    using namespace cartao_fidelidade_cliente;
    // The window is created when the factory is called, not at registration, and belongs to the
    // caller.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_cartao_fidelidade_cliente>(pai);
    });
}

}  // namespace zx::relatorios_vendas
