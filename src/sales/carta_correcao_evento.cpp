#include "sales/carta_correcao_evento.h"

#include "common/mensagens.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace zx {
namespace {

int maior_lote(db::Connection& banco, const std::string& tabela, int empresa,
               const QString* status) {
    std::string sql = "SELECT MAX(LOTE_CCE) FROM " + tabela + " WHERE EMPRESA = :EMPRESA";
    if (status) {
        sql += " AND STATUS = :STATUS";
    }
    db::Statement st(banco, sql);
    st.param("EMPRESA") = empresa;
    if (status) {
        st.param("STATUS") = *status;
    }
    st.execute();
    const int lote = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return lote;
}

}  // namespace

int proximo_lote_carta_correcao(db::Connection& banco, const std::string& tabela, int empresa) {
    const QString pendente = QStringLiteral("CCE Pendente");
    if (const int lote = maior_lote(banco, tabela, empresa, &pendente); lote > 0) {
        return lote;
    }
    return maior_lote(banco, tabela, empresa, nullptr) + 1;
}

bool grava_resposta_carta_correcao(const std::function<bool()>& grava, const QString& protocolo) {
    if (!grava()) {
        // The authority holds the event; the letter stays pending here.
        mostra_mensagem(
            QStringLiteral("A Carta de Correção Eletrônica foi registrada na SEFAZ (Protocolo ") +
            protocolo + QStringLiteral("), mas não foi gravada no sistema. Verifique..."));
        return false;
    }
    mostra_mensagem(QStringLiteral("Carta de Correção Eletrônica gerada com sucesso."));
    return true;
}

const char* const kCondicoesUsoCartaCorrecao[4] = {
    "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970 e pode ser "
    "utilizada para regularização de",
    "erro ocorrido na emissão de documento fiscal, desde que o erro não esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais",
    "como: base de calculo, alíquota, diferença de preço, quantidade, valor da operação ou prestação; II - a correção de "
    "dados cadastrais que implique",
    "mudança do remetente ou do destinatário; III - a data de emissão ou de saída."};

}  // namespace zx
