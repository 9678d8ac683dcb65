/*
 * Reads a person's row for the electronic documents, lists what its registration lacks and sends
 * the user to fill it in. The reader's joined row feeds the check, whose text feeds the message
 * shown before the registration opens. The person's code travels to that window and back in the
 * global cliente_selecionado.
 */
#include "sales/dados_cliente_nfe.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"

#include <utility>

namespace zx {
namespace {

// A person saved without a country (as the person window left it) has its city's.
const char* const kSqlDadosClienteNfe =
    "SELECT P.*, C.NOME AS NOME_CIDADE, C.ESTADO, E.CODIGO_ESTADO_IBGE, COALESCE(P.PAIS, C.PAIS) "
    "AS PAIS_PESSOA, "
    "PA.NOME AS NOME_PAIS, "
    "CC.NOME AS NOME_CIDADE_COBRANCA, CC.ESTADO AS ESTADO_COBRANCA, "
    "CE.NOME AS NOME_CIDADE_ENTREGA, CE.ESTADO AS ESTADO_ENTREGA, EE.CODIGO_ESTADO_IBGE AS "
    "CODIGO_ESTADO_IBGE_ENTREGA, "
    "CE.PAIS AS PAIS_ENTREGA, PE.NOME AS NOME_PAIS_ENTREGA "
    "FROM CAD_PESSOA P "
    "LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO E ON E.ESTADO = C.ESTADO "
    "LEFT OUTER JOIN CAD_PAIS PA ON PA.CADASTRO = COALESCE(P.PAIS, C.PAIS) "
    "LEFT OUTER JOIN CAD_CIDADE CC ON CC.CADASTRO = P.CLI_CIDADE_COBRANCA "
    "LEFT OUTER JOIN CAD_CIDADE CE ON CE.CADASTRO = P.CLI_CIDADE_ENTREGA "
    "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO EE ON EE.ESTADO = CE.ESTADO "
    "LEFT OUTER JOIN CAD_PAIS PE ON PE.CADASTRO = CE.PAIS "
    "WHERE P.CADASTRO = :CADASTRO";

}  // namespace

DadosClienteNfe le_dados_cliente_nfe(int cadastro) {
    return forms::le_linha_codigo(kSqlDadosClienteNfe, {{"CADASTRO", db::Value(cadastro)}});
}

QString dados_faltantes_cliente_nfe(const DadosClienteNfe& pessoa, bool com_cidade) {
    // Trimmed, so a column holding only spaces counts as missing.
    const auto vazio = [&pessoa](const char* coluna) {
        return forms::coluna_linha(pessoa, coluna).trimmed().isEmpty();
    };
    QString falta;
    // PAIS_PESSOA already falls back to the city's country, so a person saved without one is still
    // asked for the CNPJ/CPF when the city's is 1058.
    if (forms::coluna_linha(pessoa, "PAIS_PESSOA") == QLatin1String("1058") && vazio("CNPJ_CPF")) {
        falta += QStringLiteral(" - CNPJ/CPF\r");
    }
    const std::pair<const char*, const char*> campos[] = {
        {"ENDERECO", " - Endereço\r"},
        {"NUMERO_ENDERECO", " - Numero Endereço\r"},
        {"BAIRRO", " - Bairro\r"}};
    for (const auto& [coluna, texto] : campos) {
        if (vazio(coluna)) {
            falta += QString::fromUtf8(texto);
        }
    }
    // Tests the person's own city code, not the joined NOME_CIDADE.
    if (com_cidade && vazio("CIDADE")) {
        falta += QStringLiteral(" - Cidade\r");
    }
    return falta;
}

int cadastra_dados_faltantes_cliente_nfe(int cliente, const QString& faltantes, QWidget* chamador) {
    mostra_mensagem(
        QStringLiteral("Os seguintes dados não foram encontrados no cadastro do cliente. \r\r") +
        faltantes +
        QStringLiteral("\rPor favor, cadastre estes dados para utilizar este cliente na NFe."));
    // Comes before the assignment, so that clearing the selection cannot undo it.
    limpa_selecao_pessoa();
    cliente_selecionado = cliente;
    abreTela(QStringLiteral("frmcad_pessoa"), chamador);
    // Copied before the global is reset: if the window leaves 42, the caller gets 42 and the
    // global ends at 0. The data is not checked again here.
    const int deixado = cliente_selecionado;
    cliente_selecionado = 0;
    return deixado;
}

}  // namespace zx
