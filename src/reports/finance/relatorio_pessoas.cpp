/*
 * Turns the names held in a PessoasRelatorio into a report declaration, SQL filter fragments and a
 * printed page. declaracao_pessoas names the check boxes from the list's key, and the window's
 * methods later read those boxes by the same names, so a name must change in both places. The
 * monta_ methods add conditions to a filter that already holds its WHERE, define the matching
 * parameters and extend the lines printed in the filter band. The city groups made by
 * escolhe_relatorio need rows that arrive in the order given by ordem_cidade.
 */
#include "reports/finance/relatorio_pessoas.h"

#include "common/uglobal.h"
#include "forms/filtros_relatorio.h"
#include "reports/sales/urel_venda_vendedor_detalhado.h"

#include <QCheckBox>

#include <utility>

namespace zx::relatorios_financeiros {

using report::Align;
using report::Band;
using report::Element;
using report::Font;

// Starts from the sales reports' city filter and replaces only what differs here; whatever is not
// assigned below keeps the value it has there. With alias "CL" the compared column becomes
// CL.CIDADE.
forms::FiltroCodigo filtro_cidade_pessoa(const QString& legenda, const QString& alias) {
    forms::FiltroCodigo cidade = relatorios_vendas::filtro_venda_vendedor(QStringLiteral("cidade"));
    cidade.legenda = legenda;
    cidade.assunto = QStringLiteral("Cidade");
    cidade.coluna = alias + QStringLiteral(".CIDADE");
    cidade.origem_servidor = true;
    return cidade;
}

// The initial condition carries the WHERE, which is why the fragments added later begin with AND.
// tipo_pessoa is joined into the SQL text as a column name, not passed as a parameter.
forms::DeclaracaoRelatorio declaracao_pessoas(const PessoasRelatorio& p, const QString& tipo_pessoa,
                                              std::vector<forms::Opcao> listar,
                                              std::vector<forms::Opcao> ordenar) {
    forms::DeclaracaoRelatorio d;
    d.titulo = d.titulo_relatorio = p.titulo;
    d.caminho = forms::Caminho::C;
    d.alias = p.alias;
    // People belong to no company.
    d.condicao_inicial =
        QStringLiteral(" WHERE ") + p.alias + u'.' + tipo_pessoa + QStringLiteral(" = '2'");
    d.codigos = {filtro_cidade_pessoa(QStringLiteral("Cidade do ") + p.singular, p.alias),
                 forms::filtro_estado_relatorio(QStringLiteral("Estado do ") + p.singular)};
    // monta_status and monta_tipos_pessoa look these four boxes up by name, building the first two
    // from the same key.
    std::vector<forms::Opcao> situacoes{
        {QStringLiteral("cblistar_") + p.chave + QStringLiteral("_ativo"),
         p.plural + QStringLiteral(" Ativos"), true},
        {QStringLiteral("cblistar_") + p.chave + QStringLiteral("_inativo"),
         p.plural + QStringLiteral(" Inativos"), false},
        {QStringLiteral("cblistar_pessoa_fisica"), QStringLiteral("Pessoa Física"), true},
        {QStringLiteral("cblistar_pessoa_juridica"), QStringLiteral("Pessoa Jurídica"), true}};
    situacoes.insert(situacoes.end(), listar.begin(), listar.end());
    std::vector<forms::Opcao> ordens{
        {QStringLiteral("cbordenar_cadastro"), QStringLiteral("Cadastro"), false},
        {QStringLiteral("cbordenar_nome"), QStringLiteral("Nome"), true},
        {QStringLiteral("cbordenar_fantasia"), QStringLiteral("Fantasia"), false}};
    ordens.insert(ordens.end(), ordenar.begin(), ordenar.end());
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, situacoes},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true},
                  {QStringLiteral("cbagrupar_cidade"), QStringLiteral("Cidade"), false}}},
                {QStringLiteral("gbordenar"), QStringLiteral(" Ordenar por "), true, ordens}};
    d.contagem = p.plural;
    return d;
}

// The base class is constructed first, so the boxes declared by the two code filters can be looked
// up here. p_ takes over the names once the declaration has been built from them.
JanelaPessoas::JanelaPessoas(forms::DeclaracaoRelatorio declaracao, PessoasRelatorio pessoas,
                             QWidget* pai)
    : forms::JanelaRelatorio(std::move(declaracao), pai), p_(std::move(pessoas)) {
    // City and state exclude each other.
    auto* cidade = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_cidade"));
    auto* estado = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_estado"));
    // Runs once in each direction. The pointers are captured by value because cb and outro end
    // with each turn of the loop.
    for (auto [cb, outro] : {std::pair{cidade, estado}, std::pair{estado, cidade}}) {
        connect(cb, &QCheckBox::clicked, this, [this, cb, outro](bool marcado) {
            // Only a tick clears the other box, so both may stay unticked. setChecked does not
            // emit clicked, so the other handler does not run and marcaFiltro has to be called for
            // it here.
            if (marcado && outro->isChecked()) {
                outro->setChecked(false);
                marcaFiltro(outro);
                marcaFiltro(cb);  // the focus back on its own code
            }
        });
    }
}

void JanelaPessoas::linha_filtro(const QString& rotulo, const QString& complemento,
                                 const QString& valor, bool retorno) {
    // The three texts are read side by side as lines, so the same ending goes to each; a carriage
    // return missing from one would shift its later lines against the other two.
    const QString fim = retorno ? QString(QChar(13)) : QString();
    rotulos_filtro_relatorio += rotulo + fim;
    complemento_filtro_relatorio += complemento + fim;
    valores_filtro_relatorio += valor + fim;
}

// Narrows the list only when exactly one status is ticked. For customers, "Ativos" alone gives
// :INATIVO = "1" and the title "Relatório dos Clientes Ativos"; "Inativos" alone gives "2" and the
// other ending.
void JanelaPessoas::monta_status(QString& filtro) {
    const bool ativos = marcada(QStringLiteral("cblistar_") + p_.chave + QStringLiteral("_ativo"));
    const bool inativos =
        marcada(QStringLiteral("cblistar_") + p_.chave + QStringLiteral("_inativo"));
    // Both or neither ticked means no restriction: no parameter is defined and the title is left
    // as it was.
    if (ativos == inativos) {
        return;
    }
    filtro += QStringLiteral("  AND ") + p_.alias + u'.' + p_.coluna_inativo +
              QStringLiteral(" = :INATIVO");
    defineParametro("INATIVO", ativos ? QStringLiteral("1") : QStringLiteral("2"));
    titulo_relatorio =
        p_.titulo + (ativos ? QStringLiteral(" Ativos") : QStringLiteral(" Inativos"));
}

void JanelaPessoas::monta_tipos_pessoa(QString& filtro) {
    const bool fisica = marcada(QStringLiteral("cblistar_pessoa_fisica"));
    const bool juridica = marcada(QStringLiteral("cblistar_pessoa_juridica"));
    // The parameter is defined only together with the condition that uses it.
    if (fisica != juridica) {
        filtro +=
            QStringLiteral("  AND ") + p_.alias + QStringLiteral(".TIPO_PESSOA = :TIPO_PESSOA");
        defineParametro("TIPO_PESSOA",
                        fisica ? QStringLiteral("Fisica") : QStringLiteral("Juridica"));
    }
    // Both or neither: every kind, both marked.
    const QString marca_fisica =
        fisica || !juridica ? QStringLiteral("( X )") : QStringLiteral("(   )");
    // With only "Pessoa Física" ticked, this is false || false and prints "(   )" while the first
    // mark prints "( X )". With neither ticked, both negations hold and both marks print.
    const QString marca_juridica =
        juridica || !fisica ? QStringLiteral("( X )") : QStringLiteral("(   )");
    linha_filtro(p_.plural + QStringLiteral(" ==>"), QStringLiteral(" "),
                 QStringLiteral("   ") + marca_fisica +
                     QStringLiteral(" Pessoa Física                         ") + marca_juridica +
                     QStringLiteral(" Pessoa Jurídica"),
                 !p_.tipos_por_ultimo);
}

std::string JanelaPessoas::ordem_cidade() const {
    // The person's code is its key: grouping on it and its own columns changes no row, and
    // nothing after it changes the order; both cost a sort of every row.
    const QString a = p_.alias;
    // CI is the city table's alias, so the query must join it under that name. The city's code and
    // name both come before any column of the person, which keeps two cities of the same name
    // apart and each group in one run of rows.
    const QString ordem =
        marcada(QStringLiteral("cbordenar_cadastro"))
            ? QStringLiteral("\n ORDER BY %1.CIDADE, CI.NOME, CI.ESTADO, %1.CADASTRO")
            : QStringLiteral("\n ORDER BY CI.NOME, %1.CIDADE, CI.ESTADO, %1.NOME, %1.CADASTRO");
    return ordem.arg(a).toStdString();
}

// Builds the page in a fixed sequence: first line of columns, second line, city group, then the
// derived window's own changes.
std::unique_ptr<report::Report> JanelaPessoas::escolhe_relatorio(int papel) {
    const bool cidade = por_cidade();
    const LeiautePessoas l = leiaute(cidade, endereco_completo());
    auto r = forms::pagina_padrao(l.linha, false, papel, p_.plural);
    if (!l.segunda_linha.empty()) {
        // The second line starts under the name.
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        Band& titulos = r->band(QStringLiteral("colunas"));
        // The second row of titles starts at 15 and is 13 high, ending at 28; the ruling moves to
        // 29, inside a band of 30. In the detail band the second row runs from 11 to 23 of 24.
        titulos.height = 30;
        for (Element& e : titulos.elements) {
            if (e.kind == report::ElementKind::Line) {
                e.rect.moveTop(29);
            }
        }
        Band& linha = r->band(QStringLiteral("detalhe"));
        linha.height = 24;
        // Takes the width of the first column, so linha must not be empty when there is a second
        // line. With a first column of 45 and a second-line column of 200, the box spans 45 to 241
        // and the next starts at 245, a gap of 4.
        double x = l.linha.front().largura;
        for (const forms::ColunaRelatorio& c : l.segunda_linha) {
            const QString campo = QString::fromStdString(c.campo);
            titulos.add(Element::label(QStringLiteral("qrl") + campo.toLower(),
                                       {x, 15, c.largura - 4, 13}, c.titulo, cabecalho,
                                       c.alinhamento));
            linha.add(Element::dataField(QStringLiteral("qrd") + campo.toLower(),
                                         {x, 11, c.largura - 4, 12}, campo, detalhe,
                                         c.alinhamento));
            x += c.largura;
        }
    }
    if (cidade) {
        // With alias "CL" this is CL_CIDADE, so the query must return the city code under that
        // name and the city name as CI_NOME.
        const QString campo = p_.alias + QStringLiteral("_CIDADE");
        forms::GrupoRelatorio g;
        g.nome = QStringLiteral("cidade");
        g.campo = campo;
        g.cabecalho = {{{}, campo.toStdString(), 56, Align::Right}, {{}, "CI_NOME", 400}};
        g.contagem = p_.plural;
        g.somas = false;
        forms::agrupa_pagina(*r, l.linha, g);
    }
    // Comes last so that an override finds the second line and the group already in place.
    ajusta_pagina(*r);
    return r;
}

}  // namespace zx::relatorios_financeiros
