// The company row's identity hash: its 17 identity values as text (integers in decimal, NULL
// as nothing), one blank between them, through the row-hash routine. The installation signs
// the first company with it and the company registration checks and signs every save with it.
#include "database/instalacao/instalacao.h"

#include "common/hash_registro.h"
#include "common/metadados_banco.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"

namespace zx::instalacao {

const char* const kColunasIdentidadeEmpresa[kColunasHashEmpresa] = {
    "CADASTRO",    "NOME",     "FANTASIA", "ENDERECO",           "NUMERO",
    "BAIRRO",      "COMPLEMENTO", "CEP",   "CIDADE",             "CNPJ_CPF",
    "INSCRICAO_ESTADUAL",      "INSCRICAO_MUNICIPAL", "FONE_01", "FONE_02",
    "FAX",         "EMAIL",    "HOME_PAGE"};

QStringList valores_hash_empresa(db::Connection& c, int empresa, bool* existe, db::Transaction* t) {
    // A column this database does not have reads as NULL.
    QStringList nomes;
    for (const char* n : kColunasIdentidadeEmpresa) {
        const QString coluna = QString::fromLatin1(n);
        nomes << (verifica_campo_existe(c, QStringLiteral("CAD_EMPRESA"), coluna)
                      ? coluna
                      : QStringLiteral("CAST(NULL AS VARCHAR(1))"));
    }
    QStringList valores;
    db::Statement st(c,
                     (QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM CAD_EMPRESA WHERE CADASTRO = ?")).toStdString(),
                     t);
    st.param(0) = empresa;
    st.execute();
    const bool achou = st.next();
    if (achou) {
        for (int i = 0; i < st.fieldCount(); ++i) {
            valores << (st.field(i).isNull() ? QString() : st.field(i).asString());
        }
    }
    st.close();
    if (existe) {
        *existe = achou;
    }
    return valores;
}

QByteArray hash_valores_empresa(const QStringList& valores) {
    const std::string texto = db::toWin1252(valores.join(QLatin1Char(' ')));
    return gera_hash_registro(QByteArray(texto.data(), int(texto.size())));
}

QByteArray hash_empresa(db::Connection& c, int empresa, db::Transaction* t) {
    bool existe = false;
    const QStringList valores = valores_hash_empresa(c, empresa, &existe, t);
    return existe ? hash_valores_empresa(valores) : QByteArray();
}

}  // namespace zx::instalacao
