#include "transport/ucons_campos_carta_correcao_cte.h"

#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"

#include <QCheckBox>
#include <QDialog>

namespace zx::transporte {
namespace {

class Tfrmcons_campos_carta_correcao_cte : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_campos_carta_correcao_cte(QWidget* pai)
        : forms::JanelaConsulta(declaracao_consulta_campos_carta_correcao_cte(), pai) {}

protected:
    // The list follows the box: a description searched and then the box cleared is a code search
    // of that text, which a text with letters cannot be (the list and the box stay as they were).
    void modoTrocado(int anterior) override {
        ordem_consulta = QStringLiteral("Crescente");
        try {
            executa_consulta();
        } catch (const Abort&) {
            caixaModo(0)->setChecked(anterior == 0);
            throw;
        }
    }
};

}  // namespace

forms::DeclaracaoConsulta declaracao_consulta_campos_carta_correcao_cte() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_campos_carta_correcao_cte");
    c.titulo = QStringLiteral("Consulta dos Campos de Carta de Correção do CTe");
    c.tabela = "CAD_CAMPOS_CARTA_CORRECAO_CTE";
    c.titulo_descricao = QStringLiteral("Descrição do Campo");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Descrição da Tela ( F2 )");
    // One list for every company, with no inactive rows.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.colunas_adicionais = {{"GRUPO_CAMPO", QStringLiteral("Grupo do Campo"), 150},
                            {"NOME_CAMPO", QStringLiteral("Nome do Campo"), 150},
                            {"TIPO_CAMPO", QStringLiteral("Tipo"), 0, false}};
    c.minimo_registros = 19;
    c.codigo_estrito = true;
    return c;
}

std::unique_ptr<QDialog> cria_consulta_campos_carta_correcao_cte(QWidget* pai) {
    return std::make_unique<Tfrmcons_campos_carta_correcao_cte>(pai);
}

}  // namespace zx::transporte
