/*
 * Lists a company's receivable titles that carry a credit bureau date, grouped by customer. One
 * ListaSpc value decides whether the list stands on the entry or the exit date, and forma turns it
 * into the column names and captions used by the declaration and the ORDER BY. The query's
 * customer order and the page's customer groups depend on each other. cria_titulos_spc is the way
 * in and returns one of two thin window classes that only fix that value.
 */
#include "reports/finance/titulos_spc.h"

#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"

#include <QDialog>

#include <string>
#include <vector>

namespace zx::relatorios_financeiros {
namespace titulos_spc {

using forms::ColunaRelatorio;
using report::Align;

// What tells one list from the other: the bureau date it stands on and the other one.
struct FormaSpc {
    // The pointers refer to string literals, which last as long as the program, so the struct can
    // be copied freely.
    const char* data;
    const char* outra;
    const char* legenda;
    const char* rotulo;
};

// Any value other than Enviados takes the second form, in which the two columns trade places.
FormaSpc forma(ListaSpc l) {
    if (l == ListaSpc::Enviados) {
        return {"R.DATA_ENTRADA_SPC", "R.DATA_SAIDA_SPC", "Data da Entrada", "Data Entrada"};
    }
    return {"R.DATA_SAIDA_SPC", "R.DATA_ENTRADA_SPC", "Data da Saída", "Data Saída"};
}

// Takes the list as an argument because it runs while the base class is being constructed, before
// lista_ has a value.
forms::DeclaracaoRelatorio declaracao_spc(ListaSpc l) {
    const FormaSpc f = forma(l);
    forms::DeclaracaoRelatorio d;
    d.tela = tela_titulos_spc(l);
    d.titulo = d.titulo_relatorio = titulo_titulos_spc(l);
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("R");
    // Only titles that have the list's own date are selected, whether or not the user fills in the
    // date filter below.
    d.condicao_inicial = QStringLiteral(" WHERE R.EMPRESA = :EMPRESA AND ") +
                         QLatin1String(f.data) + QStringLiteral(" IS NOT NULL");
    forms::FiltroData data;
    // The captions hold accented letters and are decoded as UTF-8; the column names are plain
    // ASCII, so Latin-1 is enough for them.
    data.legenda = QString::fromUtf8(f.legenda);
    data.rotulo = QString::fromUtf8(f.rotulo);
    data.coluna = QLatin1String(f.data);
    d.datas = {data};
    for (const char* chave :
         {"cliente", "vendedor", "instrucao_cobranca", "centro_custo", "plano_contas"}) {
        d.codigos.push_back(bancario::filtro_conta_receber(QLatin1String(chave)));
    }
    forms::GrupoOpcoes listar{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}};
    // The box exists only in the list of sent titles, so code that reads it must check the list
    // first, as monta_membro does.
    if (l == ListaSpc::Enviados) {
        listar.opcoes.push_back({QStringLiteral("cblistar_titulo_retirado_spc"),
                                 QStringLiteral("Títulos Retirados do SPC"), false});
    }
    // The grouping group has no options, since escolhe_relatorio groups by customer in every case.
    d.opcoes = {listar,
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    // The field names are the aliases given in kConsulta, so renaming one there means renaming it
    // here.
    d.colunas = {
        {QStringLiteral("Doc"), "R_DOCUMENTO", 26},
        {QStringLiteral("Número"), "R_NUMERO_DOCUMENTO", 56, Align::Right},
        {QStringLiteral("Parc"), "R_PARCELA", 28, Align::Right},
        {QStringLiteral("Emissão"), "R_EMISSAO", 58},
        {QStringLiteral("Vencto"), "R_VENCIMENTO", 58},
        {QStringLiteral("Referência"), "R_REFERENCIA", 290},
        {QStringLiteral("Entrada"), "R_DATA_ENTRADA_SPC", 58},
        {QStringLiteral("Saída"), "R_DATA_SAIDA_SPC", 58},
        {QStringLiteral("Valor"), "R_VALOR", 80, Align::Right, QStringLiteral(",0.00"), true}};
    d.contagem = QStringLiteral("Títulos");
    return d;
}

// The outer join keeps a title whose customer has no row in CAD_PESSOA; its name then comes back
// null. The text ends with a line break, so the filter can be appended directly.
const char* const kConsulta =
    R"sql(SELECT R.CAIXA R_CAIXA, R.DOCUMENTO R_DOCUMENTO, R.CLIENTE R_CLIENTE, CL.NOME CL_NOME,
       R.NUMERO R_NUMERO, R.SERIE R_SERIE, R.PARCELA R_PARCELA, R.NUMERO_DOCUMENTO R_NUMERO_DOCUMENTO,
       R.EMISSAO R_EMISSAO, R.VENCIMENTO R_VENCIMENTO, R.VALOR R_VALOR, R.REFERENCIA R_REFERENCIA,
       R.DATA_ENTRADA_SPC R_DATA_ENTRADA_SPC, R.DATA_SAIDA_SPC R_DATA_SAIDA_SPC
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE)
)sql";

class TitulosSpc : public forms::JanelaRelatorio {
public:
    TitulosSpc(ListaSpc lista, QWidget* pai)
        : forms::JanelaRelatorio(declaracao_spc(lista), pai), lista_(lista) {}

protected:
    // By default only the titles still at the bureau are sent ones.
    void monta_membro(QString& filtro) override {
        if (lista_ == ListaSpc::Enviados &&
            !marcada(QStringLiteral("cblistar_titulo_retirado_spc"))) {
            // The list of withdrawn titles needs no counterpart, because its initial condition
            // already asks for an exit date.
            filtro += QStringLiteral("  AND R.DATA_SAIDA_SPC IS NULL");
        }
    }

    // The whole key of the title is selected and the customer joins on its: one row per title
    // without grouping. Inside a customer the titles follow the bureau date.
    std::string consulta(const std::string& filtro) const override {
        const FormaSpc f = forma(lista_);
        // Code and name are both in the order whichever leads. With the name first, the code after
        // it keeps customers of the same name in separate runs, which the grouping by R_CLIENTE
        // needs.
        const QString cliente = marcada(QStringLiteral("cbordem_numerica"))
                                    ? QStringLiteral("R.CLIENTE, CL.NOME")
                                    : QStringLiteral("CL.NOME, R.CLIENTE");
        const QString ordem =
            QStringLiteral("\n ORDER BY ") + cliente + QStringLiteral(", ") +
            QLatin1String(f.data) +
            QStringLiteral(
                ", R.CAIXA, R.DOCUMENTO, R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA, R.NUMERO, "
                "R.EMISSAO, R.VENCIMENTO, R.VALOR, R.REFERENCIA, ") +
            QLatin1String(f.outra);
        // For sent titles in numerical order the sort begins R.CLIENTE, CL.NOME,
        // R.DATA_ENTRADA_SPC and ends with R.DATA_SAIDA_SPC. The filter has to stand between the
        // query and this ORDER BY.
        return kConsulta + filtro + ordem.toStdString();
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const std::vector<ColunaRelatorio>& c = declaracao().colunas;
        auto r = forms::pagina_padrao(c, false, papel, declaracao().contagem);
        forms::codigos_longos_filtro(*r);
        forms::GrupoRelatorio g;
        g.nome = QStringLiteral("cliente");
        // Groups on the code rather than the name, so two customers who share a name get a header
        // each.
        g.campo = QStringLiteral("R_CLIENTE");
        g.cabecalho = {{{}, "R_CLIENTE", 50, Align::Right}, {{}, "CL_NOME", 450}};
        // Captures nothing: the name is read from the context when the label is printed, so it is
        // that of the group being closed or opened at the time.
        g.rotulo = [](report::Context& ctx) {
            return ctx.text(QStringLiteral("CL_NOME")) + QStringLiteral(" ==>");
        };
        forms::agrupa_pagina(*r, c, g);
        return r;
    }

private:
    ListaSpc lista_;
};

class Tfrmrel_titulo_cliente_enviado_spc : public TitulosSpc {
public:
    explicit Tfrmrel_titulo_cliente_enviado_spc(QWidget* pai)
        : TitulosSpc(ListaSpc::Enviados, pai) {}
};

class Tfrmrel_titulo_cliente_retirado_spc : public TitulosSpc {
public:
    explicit Tfrmrel_titulo_cliente_retirado_spc(QWidget* pai)
        : TitulosSpc(ListaSpc::Retirados, pai) {}
};

}  // namespace titulos_spc

// The same text goes into the declaration's tela, so both uses change together.
QString tela_titulos_spc(ListaSpc lista) {
    return lista == ListaSpc::Enviados ? QStringLiteral("frmrel_titulo_cliente_enviado_spc")
                                       : QStringLiteral("frmrel_titulo_cliente_retirado_spc");
}

QString titulo_titulos_spc(ListaSpc lista) {
    return lista == ListaSpc::Enviados
               ? QStringLiteral("Relatório dos Títulos do Cliente Enviados ao SPC")
               : QStringLiteral("Relatório dos Títulos do Cliente Retirados do SPC");
}

// The caller owns the window through the unique_ptr, although pai is also handed on as its parent.
// The pointer must let go of the window before pai is destroyed, or it would be deleted twice.
std::unique_ptr<QDialog> cria_titulos_spc(ListaSpc lista, QWidget* pai) {
    if (lista == ListaSpc::Enviados) {
        return std::make_unique<titulos_spc::Tfrmrel_titulo_cliente_enviado_spc>(pai);
    }
    return std::make_unique<titulos_spc::Tfrmrel_titulo_cliente_retirado_spc>(pai);
}

}  // namespace zx::relatorios_financeiros
