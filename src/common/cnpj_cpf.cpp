#include "common/cnpj_cpf.h"

#include "common/empresa_fiscal.h"
#include "common/ie/inscricao_estadual.h"
#include "common/uglobal.h"

namespace zx {
namespace {

// Check digit over the first `ate` digits, weights from `peso` down (CNPJ weights wrap to 9).
int digito_modulo11(const QString& d, int peso, int ate, bool cnpj) {
    int soma = 0;
    for (int i = 0; i < ate; ++i) {
        soma += d[i].digitValue() * peso;
        if (--peso < 2 && cnpj) {
            peso = 9;
        }
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool so_digitos(const QString& d) {
    for (QChar c : d) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool valida_cpf(const QString& d) {
    if (d.size() != 11 || !so_digitos(d) || d == QString(11, d[0])) {
        return false;
    }
    return digito_modulo11(d, 10, 9, false) == d[9].digitValue() &&
           digito_modulo11(d, 11, 10, false) == d[10].digitValue();
}

bool valida_cnpj(const QString& texto) {
    QString d = texto;
    d.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    if (d.size() != 14 || !so_digitos(d) || d == QString(14, d[0])) {
        return false;
    }
    return digito_modulo11(d, 5, 12, true) == d[12].digitValue() &&
           digito_modulo11(d, 6, 13, true) == d[13].digitValue();
}

QString formata_cpf(const QString& d) {
    if (d.size() != 11) {
        return d;
    }
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
}

bool valida_formata_cpf_cnpj(const QString& texto) {
    const QString d = somente_numeros(texto);
    // No stale number of an earlier call may stay behind for the caller to store.
    texto_retorno = d;
    if (d.size() == 11) {
        texto_retorno = formata_cpf(d);
        return valida_cpf(d);
    }
    if (d.size() == 14) {
        texto_retorno = formata_cnpj(d);
        return valida_cnpj(d);
    }
    return false;
}

bool valida_digito_cpf(const QString& texto) {
    return valida_cpf(somente_numeros(texto));
}

bool valida_digito_cnpj(const QString& texto) {
    const QString d = somente_numeros(texto);
    return d.size() == 14 && valida_cnpj(d);
}

QString formata_cnpj_cpf(const QString& texto) {
    const QString d = somente_numeros(texto);
    return d.size() == 14 ? formata_cnpj(d) : formata_cpf(d.left(11));
}

bool valida_inscricao_estadual(const QString& uf, const QString& ie) {
    return inscricao_estadual_valida(ie.toStdString(), uf.trimmed().toUpper().toStdString());
}

}  // namespace zx
