/*
 * Sets up a report window that lists MDF-e manifests with their carrier, taker, goods value and
 * status. declaracao_rel_mdfe() describes the window's filters, option boxes and columns as data,
 * and the window class hands that to the JanelaRelatorio base when it is constructed. At run time
 * filtra_dados() adds the status conditions to filtro_relatorio, and consulta() puts the filter
 * text it receives between the fixed SELECT and an ORDER BY. The status table, the SELECT aliases
 * and the column list refer to one another by plain text, so a rename in one has to be carried to
 * the others.
 */
#include "transport/urel_manifesto_documento_fiscal_resumido.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "transport/relatorio_resumido.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace zx::transporte {
namespace rel_mdfe_resumido {

using report::Align;

const QString kTelaRelMdfe = QStringLiteral("frmrel_manifesto_documento_fiscal_resumido");
const QString kTituloRelMdfe = QStringLiteral("Relatório dos Manifestos Resumido");

// The outer joins keep a manifest in the list when its carrier or taker has no row in CAD_PESSOA;
// its name then comes back null. The text stops after the joins without a WHERE, so the filter
// appended by consulta() has to bring it.
const char* const kConsultaRelMdfe =
    R"sql( SELECT M.SERIE M_SERIE, M.NUMERO M_NUMERO, CAST(M.EMISSAO AS DATE) M_EMISSAO, M.TOMADOR M_TOMADOR,
        T.NOME T_NOME_TOMADOR, M.TRANSPORTADORA M_TRANSPORTADORA, TR.NOME
        TR_NOME_TRANSPORTADORA, M.VALOR_TOTAL_MERCADORIA M_TOTAL, M.STATUS
        M_STATUS
 FROM MOV_MANIFESTO_DOC_ELETRONICO M
 LEFT OUTER JOIN CAD_PESSOA TR ON(TR.CADASTRO = M.TRANSPORTADORA)
 LEFT OUTER JOIN CAD_PESSOA T ON(T.CADASTRO = M.TOMADOR) )sql";

// Each condition is parenthesised on its own because some hold an OR. The first three rows accept
// the status with and without the MDFE prefix, the last three only with it: 'MDFE Autorizado' and
// 'Autorizado' both fall under cblistar_autorizados, while a bare 'Enviado' matches no row.
const std::vector<StatusListado> kStatusRelMdfe = {
    {"cblistar_pendentes", "Manifestos Pendentes",
     "(M.STATUS = 'Pendente') OR (M.STATUS = 'MDFE Pendente')", "Pendente"},
    {"cblistar_autorizados", "Manifestos Autorizados",
     "(M.STATUS = 'Autorizado') OR (M.STATUS = 'MDFE Autorizado')", "Autorizado", true},
    {"cblistar_cancelados", "Manifestos Cancelados",
     "(M.STATUS = 'Cancelado') OR (M.STATUS = 'MDFE Cancelado')", "Cancelado"},
    {"cblistar_gerados", "Manifestos Gerados", "(M.STATUS = 'MDFE Gerado')", "Gerado"},
    {"cblistar_enviados", "Manifestos Enviados", "(M.STATUS = 'MDFE Enviado')", "Enviado"},
    {"cblistar_encerrados", "Manifestos Encerrados", "(M.STATUS = 'MDFE Encerrado')", "Encerrado"},
};

// Fills what the carrier and taker filters have in common. Captions and messages go through
// fromUtf8 because they may hold accents; keys and column names are plain ASCII.
forms::FiltroCodigo filtro_pessoa(const char* chave, const char* legenda, const char* coluna,
                                  const char* mensagem_falta) {
    forms::FiltroCodigo f;
    f.chave = QString::fromLatin1(chave);
    f.legenda = f.assunto = f.rotulo = QString::fromUtf8(legenda);
    f.mensagem_falta = QString::fromUtf8(mensagem_falta);
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = QString::fromLatin1(coluna);
    return f;
}

forms::DeclaracaoRelatorio declaracao_rel_mdfe() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaRelMdfe;
    d.titulo = kTituloRelMdfe;
    d.titulo_relatorio =
        QStringLiteral("Relatório dos Manifestos de Documentos Eletrônicos Resumido");
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("M");
    d.datas = {filtro_emissao(QStringLiteral("M.EMISSAO"))};

    // Any person that is not a carrier is named and refused, a blank role as well.
    forms::FiltroCodigo transportadora =
        filtro_pessoa("transportadora", "Transportadora", "M.TRANSPORTADORA",
                      "Transportadora não informada. Preencha o campo para continuar...");
    // A null role is read as '1', since comparing a null in SQL gives neither true nor false.
    transportadora.coluna_papel = "COALESCE(TIPO_TRANSPORTADORA, '1')";
    transportadora.papel = QStringLiteral("transportadora");
    transportadora.papel_ao_filtrar = false;
    // The lambda captures nothing: the flag it raises is program-wide state and outlives this
    // declaration.
    transportadora.prepara_cadastro = [] { cadastra_transportadora = true; };
    // Any person may take the service: the lookup lists every kind.
    const forms::FiltroCodigo tomador =
        filtro_pessoa("tomador", "Tomador", "M.TOMADOR",
                      "Tomador não informado. Preencha o campo para continuar...");
    // The filters are copied here, so changes made to transportadora after this line would not
    // reach the window.
    d.codigos = {transportadora, tomador};

    // The boxes come from the same table filtra_dados() reads, which keeps their names and
    // conditions in step.
    d.opcoes = {grupo_status(kStatusRelMdfe),
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                grupo_ordem()};
    // The second value of each entry must be an alias of kConsultaRelMdfe. M_SERIE is selected but
    // has no column here.
    d.colunas = {
        {QStringLiteral("Número"), "M_NUMERO", 50, Align::Right},
        {QStringLiteral("Emissão"), "M_EMISSAO", 62},
        {QStringLiteral("Transp."), "M_TRANSPORTADORA", 42, Align::Right},
        {QStringLiteral("Nome do Transportadora"), "TR_NOME_TRANSPORTADORA", 175},
        {QStringLiteral("Tomador"), "M_TOMADOR", 45, Align::Right},
        {QStringLiteral("Nome do Tomador"), "T_NOME_TOMADOR", 165},
        {QStringLiteral("Valor Merc."), "M_TOTAL", 80, Align::Right, QStringLiteral(",0.00"), true},
        {QStringLiteral("Status"), "M_STATUS", 95}};
    d.contagem = QStringLiteral("Manifestos");
    return d;
}

class Tfrmrel_manifesto_documento_fiscal_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_manifesto_documento_fiscal_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_rel_mdfe(), pai) {}

protected:
    // The parentheses around the choice are required, as + binds tighter than ?:. Ordering by
    // carrier adds the code after the name, so two carriers sharing a name, say codes 12 and 30,
    // keep their manifests in separate runs.
    std::string consulta(const std::string& filtro) const override {
        return kConsultaRelMdfe + filtro +
               (marcada(QStringLiteral("cbordem_numerica"))
                    ? " ORDER BY M.SERIE, M.NUMERO "
                    : " ORDER BY TR.NOME, M.TRANSPORTADORA, M.SERIE, M.NUMERO ");
    }

    // The status text is appended before the base method runs, so the base already finds it in
    // filtro_relatorio; += keeps whatever was there.
    void filtra_dados() override {
        filtro_relatorio += filtro_status(
            kStatusRelMdfe, [this](const QString& caixa) { return marcada(caixa); },
            QStringLiteral("Manifesto Status"));
        forms::JanelaRelatorio::filtra_dados();
    }

    void ajusta_relatorio(report::Report& r) override { alarga_faixa_filtros(r); }
};

}  // namespace rel_mdfe_resumido

void registra_tela_relatorio_manifesto_documento_fiscal_resumido() {
    using namespace rel_mdfe_resumido;
    // Only a factory is stored here; a window is built each time the factory is called.
    registerScreen(kTelaRelMdfe, kTituloRelMdfe, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_manifesto_documento_fiscal_resumido>(pai);
    });
}

}  // namespace zx::transporte
