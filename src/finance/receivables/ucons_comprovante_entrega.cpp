/*
 * Declares the delivery receipt lookup and hands it to ConsultaRecentes; the code here supplies
 * the columns, the joined tables, the two search modes and the message for a bad date.
 * registra_consulta_comprovante_entrega enters the screen in the registry with a factory, so a
 * window is built when that factory is called.
 */
#include "finance/receivables/ucons_comprovante_entrega.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QShowEvent>

#include <string>

namespace zx::receber {
namespace consulta_comprovante {

// Positions in c.modos below, customer first and issue date second; the window passes Emissao to
// its base class by this number.
enum Modo { Cliente = 0, Emissao = 1 };

const QString kTelaConsulta = QStringLiteral("frmcons_comprovante_entrega");
const QString kTituloConsulta = QStringLiteral("Consulta dos Comprovantes de Entrega");

const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.CLIENTE, CL.NOME AS NOME_CLIENTE, "
    "C.DESCRICAO";
// A receipt whose customer has no CAD_PESSOA row still appears, with a null name.
const char* const kOrigem =
    " FROM MOV_COMPROVANTE_ENTREGA C LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = C.CLIENTE";

forms::DeclaracaoConsulta declaracao_comprovantes() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsulta;
    c.titulo = kTituloConsulta;
    c.tabela = "MOV_COMPROVANTE_ENTREGA";
    c.por_empresa = true;
    c.expressao_empresa = "C.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    // Taken from the base class, so the declaration and ConsultaRecentes agree on one page size.
    c.minimo_registros = ConsultaRecentes::kPagina;
    c.descricao_inicial = false;
    // titulo_descricao must be set before this point, as the customer column reuses it for its
    // heading.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"CLIENTE", QStringLiteral("Cliente"), 60},
                 {"NOME_CLIENTE", c.titulo_descricao, 300},
                 {"DESCRICAO", QStringLiteral("Descrição"), 300}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )",
                                        Qt::Key_F3, "C.EMISSAO", "EMISSAO", "CL.NOME, C.NUMERO",
                                        "NOME_CLIENTE;CADASTRO", 10);
    // The prompt type is set before emissao goes into the list below, which takes a copy; a change
    // made after that would not reach c.modos.
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {
        forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CL.NOME",
                             "NOME_CLIENTE", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
        emissao};
    return c;
}

class Tfrmcons_comprovante_entrega : public ConsultaRecentes {
public:
    explicit Tfrmcons_comprovante_entrega(QWidget* pai)
        : ConsultaRecentes(declaracao_comprovantes(), kColunas, kOrigem, Emissao,
                           QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), pai) {}
};

}  // namespace consulta_comprovante

void registra_consulta_comprovante_entrega() {
    registerScreen(
        consulta_comprovante::kTelaConsulta, consulta_comprovante::kTituloConsulta,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<consulta_comprovante::Tfrmcons_comprovante_entrega>(pai);
        });
}

}  // namespace zx::receber
