#include "printing/valores_dos.h"

#include "app/udm.h"
#include "common/rotinas_texto.h"
#include "platform/db/value.h"
#include "platform/ui/formato.h"
#include "printing/sequencia_impressao_dos.h"

namespace zx::printing {

QString texto_valor_dos(const db::Value& valor) {
    switch (valor.type()) {
        case db::Value::Type::Null:
            return {};
        case db::Value::Type::Date:
            return ui::formataData(valor.asDate());
        case db::Value::Type::Timestamp: {
            const QDateTime d = valor.asDateTime();
            return d.time() == QTime(0, 0) ? ui::formataData(d.date()) : ui::formataDataHora(d);
        }
        case db::Value::Type::Double:
            return ui::formataNumero(valor.asDouble(), QString());
        case db::Value::Type::Integer:
            return valor.scale() < 0 ? ui::formataNumero(valor.asDouble(), QString())
                                     : QString::number(valor.asInt64());
        default:
            return valor.asString().trimmed();
    }
}

QString valor_alinhado_dos(double valor, const QString& mascara, int largura) {
    return completa_espacos_esquerda(ui::formataNumero(valor, mascara), largura);
}

QString empresa_dos(const char* coluna) {
    const db::Field& f = dm->qryempresa.fieldByName(coluna);
    return f.isNull() ? QString() : f.asString().trimmed();
}

QStringList cabecalho_empresa_dos() {
    return {empresa_dos("NOME"),
            empresa_dos("ENDERECO") + QStringLiteral(" N ") + empresa_dos("NUMERO") +
                QStringLiteral(", ") + empresa_dos("BAIRRO"),
            empresa_dos("CEP") + QStringLiteral(" - ") + empresa_dos("NOME_CIDADE") +
                QStringLiteral(" - ") + empresa_dos("ESTADO"),
            empresa_dos("CNPJ_CPF"),
            empresa_dos("INSCRICAO_ESTADUAL"),
            empresa_dos("FONE_01") + QStringLiteral(" / ") + empresa_dos("FAX")};
}

int coloca_valores_dos(DocumentoDos& documento, int posicao, const QStringList& valores) {
    for (const QString& v : valores) {
        documento.valor(posicao++, v);
    }
    return posicao;
}

}  // namespace zx::printing
