#include "transport/ucad_campos_carta_correcao_cte.h"

#include "transport/ucons_campos_carta_correcao_cte.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QDialog>

namespace zx::transporte {
namespace {

class Tfrmcad_campos_carta_correcao_cte : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    // Opened only from the letter's grid: the rights are the letter window's, as it left them
    // (a user who may only look at letters may not change the fields they name).
    bool verificaAcesso(bool& fecha) override {
        fecha = false;
        return true;
    }

    // A letter's event carries the group and field names read from here: a field a letter names
    // stays, or that letter would go out (and print) with empty names.
    void antesExcluir() override {
        db::Statement st(
            dm->Firebird,
            "SELECT FIRST 1 NUMERO FROM MOV_IT_CARTA_CORRECAO_CTE WHERE CAMPO_CORRECAO = :CAMPO");
        st.param("CAMPO") = dataSet().fieldByName("CADASTRO").asInteger();
        st.execute();
        const bool usado = st.next();
        st.close();
        if (usado) {
            mostra_mensagem(QStringLiteral(
                "Este Campo da Carta de Correção do CTe é utilizado em Cartas de Correção "
                "e não pode ser Excluído. Verifique..."));
            btnlimparClick();
            throw Abort();
        }
    }
};

}  // namespace

catalogos::Membro membro_campos_carta_correcao_cte() {
    catalogos::Membro m;
    m.consulta = declaracao_consulta_campos_carta_correcao_cte();
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_campos_carta_correcao_cte");
    d.titulo = QStringLiteral("Cadastro dos Campos da Carta de Correção do CTe");
    d.tela_consulta = m.consulta.tela;
    d.tabela = m.consulta.tabela;
    d.chave = forms::FonteChave::Gerador;
    d.tem_inativo = false;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Campo"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The names go into the event as typed: XML names are case-sensitive.
    d.extras = {
        ui::edit("edtgrupo_campo", QStringLiteral("Grupo do Campo"), "GRUPO_CAMPO", 300).maximo(50),
        ui::edit("edtnome_campo", QStringLiteral("Nome do Campo"), "NOME_CAMPO", 300).maximo(50),
        ui::combo("cbtipo_campo", QStringLiteral("Tipo"), "TIPO_CAMPO", 150,
                  {QStringLiteral("Varchar"), QStringLiteral("Integer"),
                   QStringLiteral("Double Precision"), QStringLiteral("TimeStamp")})};
    d.rotulo_vazio = QStringLiteral("Descrição do Campo da Carta de Correção do CTe");
    d.pergunta_exclusao =
        QStringLiteral("Desejas Realmente Excluir o Campo da Carta de Correção do CTe");
    d.item_exclusao = QStringLiteral("Campo da Carta de Correção do Sistema");
    d.mensagem_inexistente = QStringLiteral(
        "Cadastro do Campo da Carta de Correção do CTe não Informado ou Inexistente. Verifique...");
    m.fabrica_consulta = cria_consulta_campos_carta_correcao_cte;
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_campos_carta_correcao_cte>(d, pai);
    };
    return m;
}

}  // namespace zx::transporte
