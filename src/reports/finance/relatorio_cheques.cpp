/*
 * Builds the pieces the cheque reports are assembled from: the window declaration, the account and
 * supplier filters, and the page groups. They are returned by value, so each report can complete
 * its own copy. The filters name their columns through the alias CH, which a report's query must
 * therefore give to its cheque table. Exclusive boxes and a message helper complete the set.
 */
#include "reports/finance/relatorio_cheques.h"

#include "platform/ui/message_driver.h"

#include <QCheckBox>

namespace zx::relatorios_financeiros {

forms::DeclaracaoRelatorio declaracao_cheques(const QString& tela, const QString& titulo,
                                              const forms::TipoData& terceira) {
    forms::DeclaracaoRelatorio d;
    d.tela = tela;
    d.titulo = d.titulo_relatorio = titulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("CH");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    data.tipos = {
        {QStringLiteral("Emissão"), QStringLiteral("CH.EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("Vencimento"), QStringLiteral("CH.VENCIMENTO"),
         QStringLiteral("Vencimento")},
        terceira};
    // Counted from zero, so 1 is "Vencimento"; inserting a type ahead of it would change the
    // default.
    data.tipo_padrao = 1;
    d.datas = {data};
    d.contagem = QStringLiteral("Cheques");
    return d;
}

void caixas_exclusivas(const std::vector<QCheckBox*>& caixas) {
    for (QCheckBox* cb : caixas) {
        // Each box holds its own copy of the list, as the argument may not outlive this call. With
        // A ticked, ticking B unticks A; A's own signal then arrives with false and returns at
        // once, so the handlers do not chase each other.
        QObject::connect(cb, &QCheckBox::toggled, cb, [cb, caixas](bool marcada) {
            if (!marcada) {
                return;
            }
            for (QCheckBox* outra : caixas) {
                if (outra != cb) {
                    outra->setChecked(false);
                }
            }
        });
    }
}

forms::GrupoRelatorio grupo_cheques(const QString& nome, const std::string& codigo,
                                    const char* descricao) {
    forms::GrupoRelatorio g;
    g.nome = nome;
    g.campo = QString::fromStdString(codigo);
    g.cabecalho = {{{}, codigo, 50, report::Align::Right}, {{}, descricao, 450}};
    // QLatin1String keeps only the pointer, so `descricao` must outlive the group, as a string
    // literal does. The text is read when the label is asked for, giving the current group's
    // description.
    g.rotulo = [d = QLatin1String(descricao)](report::Context& c) {
        return c.text(d) + QStringLiteral(" ==>");
    };
    g.contagem = QStringLiteral("Cheques");
    return g;
}

forms::FiltroCodigo filtro_conta_cheques(const QString& legenda) {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("conta");
    f.legenda = f.rotulo = f.assunto = legenda;
    f.tabela = "CAD_CONTA";
    f.coluna = QStringLiteral("CH.CONTA");
    f.tela_cadastro = QStringLiteral("frmcad_conta");
    // Emptied while the lookup is open: it lists every account of the company.
    f.tela_consulta = QStringLiteral("frmcons_conta");
    return f;
}

forms::FiltroCodigo filtro_fornecedor_cheques() {
    return forms::filtro_fornecedor_relatorio(
        QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
        QStringLiteral("CH.FORNECEDOR"));
}

void caixa_mensagem(const QString& texto) {
    ui::MessageRequest r;
    r.kind = QStringLiteral("Informação");
    r.text = texto;
    // Nothing is read back from the driver, so this suits notices, not questions.
    ui::messageDriver().present(r);
}

}  // namespace zx::relatorios_financeiros
