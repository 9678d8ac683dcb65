#include "forms/filtros_relatorio.h"

namespace zx::forms {

FiltroCodigo filtro_estado_relatorio(const QString& legenda, const QString& coluna) {
    FiltroCodigo estado;
    estado.chave = QStringLiteral("estado");
    estado.legenda = legenda;
    estado.rotulo = estado.assunto = QStringLiteral("Estado");
    estado.tabela = "CAD_ALIQUOTA_ICMS_ESTADO";
    estado.por_empresa = false;
    estado.coluna_chave = "ESTADO";
    estado.campo_nome = "NOME_ESTADO";
    estado.nome_descricao = QStringLiteral("edtnome_estado");
    estado.chave_texto = true;
    // A state is its two letters: the field takes no more, and a longer answer of the lookup is
    // no state.
    estado.tamanho = 2;
    estado.coluna = coluna;
    estado.tela_cadastro = QStringLiteral("frmcad_aliquota_icms_estado");
    estado.tela_consulta = QStringLiteral("frmcons_aliquota_icms_estado");
    return estado;
}

}  // namespace zx::forms
