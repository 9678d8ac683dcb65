/*
 * Turns raw fiscal texts (company numbers, access keys, product and operation codes, phones) into
 * display forms, and reads single parts out of an access key. Most of the formatters first reduce
 * their input to its digits, so text that already has its punctuation gives the same result as
 * bare digits. Nothing here reports an error: a text of unexpected length comes back unchanged,
 * padded, cut, empty or as 0, depending on the function. The one piece of shared state read is the
 * edition name set at start-up.
 */
#include "common/empresa_fiscal.h"

#include <QStringList>

#include "common/rotinas_texto.h"
#include "common/uglobal.h"

namespace zx {
namespace {

// Characters [inicio, inicio + tamanho) (1-based) as a number; 0 unless all are digits.
int numero_da_chave(const QString& chave, int inicio, int tamanho) {
    // Cutting past the end yields a shorter text, not an error, so the size test below turns a
    // truncated key into 0 and not into a wrong smaller number.
    const QString parte = somente_numeros(chave).mid(inicio - 1, tamanho);
    bool ok = false;
    const int n = parte.toInt(&ok);
    return ok && parte.size() == tamanho ? n : 0;
}

}  // namespace

bool verifica_edicao_cargas() {
    return edicao_sistema == edicao_cargas;
}

QString somente_numeros(const QString& texto) {
    return extrai_somente_numeros(texto);
}

QString formata_cnpj(const QString& n) {
    // Only the length is tested; callers pass digits already stripped of punctuation.
    if (n.size() != 14) {
        return n;
    }
    return n.mid(0, 2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') + n.mid(5, 3) +
           QLatin1Char('/') + n.mid(8, 4) + QLatin1Char('-') + n.mid(12, 2);
}

QString formata_chave_acesso(const QString& chave) {
    const QString d = somente_numeros(chave);
    QStringList grupos;
    for (int i = 0; i < 11; ++i) {
        grupos << d.mid(i * 4, 4);
    }
    return grupos.join(QLatin1Char(' '));
}

QString formata_cep(const QString& cep) {
    // Pads on the left and also cuts to 8, so "1234567" becomes "01234567" and then "01.234-567".
    const QString d = somente_numeros(cep).rightJustified(8, QLatin1Char('0'), true);
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('-') + d.mid(5, 3);
}

QString formata_ncm(const QString& ncm) {
    const QString d = somente_numeros(ncm);
    QString r = d.left(4) + (d.size() > 4 ? QStringLiteral(".") : QStringLiteral("X")) + d.mid(4, 2);
    if (d.size() > 6) {
        r += QLatin1Char('.') + d.mid(6, 2);
    }
    if (d.size() > 8) {
        r += QLatin1Char('-') + d.mid(8);
    }
    return r;
}

QString formata_cest(const QString& cest) {
    const QString d = somente_numeros(cest);
    QString r = d.left(2);
    if (d.size() > 2) {
        r += QLatin1Char('.') + d.mid(2, 3);
    }
    if (d.size() > 5) {
        r += QLatin1Char('.') + d.mid(5, 2);
    }
    return r;
}

QString formata_telefone(const QString& telefone) {
    const QString d = somente_numeros(telefone);
    // A mobile number has a ninth digit: cut to the landline form it would lose its last one.
    const int prefixo = d.size() == 11 ? 5 : 4;
    return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, prefixo) + QLatin1Char('-') +
           d.mid(2 + prefixo, 4);
}

QString obtem_mascara_placa() {
    return QStringLiteral(">lll-#c##;1;_");
}

QString obtem_mascara_preco_venda(const QString& casas_decimais) {
    bool ok = false;
    const int n = casas_decimais.trimmed().toInt(&ok);
    if (!ok || n < 2 || n > 6) {
        return {};
    }
    return QStringLiteral("0.") + QString(n, QLatin1Char('0'));
}

QString formata_cfop(const QString& cfop) {
    if (cfop.trimmed().isEmpty()) {
        return {};
    }
    const QString d = somente_numeros(cfop);
    // Each part left-padded with "0" to its width, or cut to it.
    const auto parte = [&d](int inicio, int tamanho) {
        // A part past the end of the digits is empty and becomes all zeros: for "5102" the part at
        // 4 gives "00", which the rule below turns into "01".
        return d.mid(inicio, tamanho).rightJustified(tamanho, QLatin1Char('0'), true);
    };
    const QString primeira = parte(0, 1);
    QString ultima = parte(4, 2);
    // A first digit of 0 keeps the ending "00", so "0102" stays "0.102.00".
    if (primeira != QLatin1String("0") && ultima == QLatin1String("00")) {
        ultima = QStringLiteral("01");
    }
    return primeira + QLatin1Char('.') + parte(1, 3) + QLatin1Char('.') + ultima;
}

QString obtem_tipo_contribuinte(const QString& cnpj_cpf_formatado, const QString& ie) {
    // 18 is the length of a CNPJ with its punctuation, so the number must come already formatted;
    // bare digits would count as a non-contributor.
    if (cnpj_cpf_formatado.size() != 18) {
        return QStringLiteral("NÃO CONTRIBUINTE");
    }
    if (ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA")) {
        return QStringLiteral("ISENTO");
    }
    return QStringLiteral("CONTRIBUINTE");
}

QString obtem_ie_destinatario(const QString& tipo, const QString& ie) {
    // These two types stand in the place of the IE itself; for a contributor the given IE goes
    // through unchanged.
    if (tipo == QLatin1String("ISENTO") || tipo == QStringLiteral("NÃO CONTRIBUINTE")) {
        return tipo;
    }
    return ie;
}

QString extrai_cnpj_chave_acesso(const QString& chave, bool formatado) {
    // Digits 7 to 20 of the key. With a shorter key the cut has fewer than 14 digits, and
    // formata_cnpj then returns it without punctuation.
    const QString cnpj = somente_numeros(chave.trimmed()).mid(6, 14);
    return formatado ? formata_cnpj(cnpj) : cnpj;
}

int extrai_serie_chave_acesso(const QString& chave) {
    return numero_da_chave(chave, 23, 3);
}

int extrai_numero_chave_acesso(const QString& chave) {
    // Nine digits reach at most 999999999, which still fits an int.
    return numero_da_chave(chave, 26, 9);
}

}  // namespace zx
