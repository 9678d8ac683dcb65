// Sales orders, pre-sales and service orders get a transformed copy of their emission date;
// service orders get the printed flag of their DAV.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace {

QString marcador(const QString& tabela) {
    return QStringLiteral("UPDATE ") + tabela +
           QStringLiteral(" SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || NUMERO)");
}

}  // namespace

void atualiza_banco_2017_07_emissao_criptografada(MotorAtualizacao& m) {
    Lote l;
    for (const char* t : {"MOV_PEDIDO_VENDA", "MOV_REGISTRO_PRE_VENDA", "MOV_ORDEM_SERVICO"}) {
        const QString tabela = QString::fromLatin1(t);
        l.push_back(adiciona_obrigatoria(
            t, "EMISSAO_CRIPTOGRAFADO", "VARCHAR(10)",
            {sql(QStringLiteral("UPDATE ") + tabela +
                 QStringLiteral(" SET EMISSAO_CRIPTOGRAFADO = UDF_GERA_CRIPTOGRAFIA(EMISSAO)")),
             sql(marcador(tabela))}));
    }
    m.executa_lote(l);
}

void atualiza_banco_2017_07_dav_ordem_servico(MotorAtualizacao& m) {
    m.executa_lote({adiciona("MOV_ORDEM_SERVICO", "DAV_IMPRESSO VARCHAR(1) DEFAULT '1' NOT NULL",
                             {sql(marcador(QStringLiteral("MOV_ORDEM_SERVICO")))})});
}

}  // namespace zx
