// Doctors named on the customers' optical prescriptions, shared by every company. A doctor a
// prescription points to cannot be deleted: the database refuses it and the window reports it.

#include "printing/telas_impressao.h"

#include "registrations/catalogs/catalogos.h"

namespace zx::printing {

catalogos::Membro membro_medico() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_medico");
    d.titulo = QStringLiteral("Cadastro de Médicos");
    d.tela_consulta = QStringLiteral("frmcons_medico");
    d.tabela = "CAD_MEDICO";
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtnome", QStringLiteral("Nome do Médico"), "NOME", 407).maiusculas().obrigatorio().maximo(80);
    d.extras = {
        ui::edit("edtcrm", QStringLiteral("CRM"), "CRM", 120).maiusculas().maximo(15),
        ui::edit("edtarea_atuacao", QStringLiteral("Área de Atuação"), "AREA_ATUACAO", 250).maiusculas().maximo(30),
    };
    d.rotulo_vazio = QStringLiteral("Nome do Médico");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Médico");
    d.item_exclusao = QStringLiteral("Médico");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Médico não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Médicos");
    c.tabela = d.tabela;
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Nome do Médico");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    return m;
}

}  // namespace zx::printing
