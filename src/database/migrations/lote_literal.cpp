#include "database/migrations/lote_literal.h"

#include <QRegularExpression>

namespace zx::migracao {

namespace {

QString texto(const char* s) { return QString::fromUtf8(s); }

// A unit with dependents. Column changes of one table are committed together, and some
// refusals (a foreign key's partner index) only come at the commit: the parent counts as done
// only once committed, and an added column only when it is really there.
Unidade com_dependentes(QStringList linhas, Lote dependentes) {
    if (dependentes.empty()) {
        return Unidade::comando(std::move(linhas));
    }
    static const QRegularExpression adicao(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\S+)\\s+ADD\\s+(\\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = adicao.match(linhas.join(QLatin1Char(' ')));
    const QString tabela = m.hasMatch() ? m.captured(1) : QString();
    const QString coluna = m.hasMatch() ? m.captured(2) : QString();
    return Unidade::chamada(
        [linhas, tabela, coluna](MotorAtualizacao& motor) {
            motor.adiciona_linha_comando(linhas.value(0), true);
            for (int i = 1; i < linhas.size(); ++i) {
                motor.adiciona_linha_comando(linhas[i], false);
            }
            bool ok = motor.executa_comando_banco_principal();
            motor.confirma_alteracoes_pendentes();
            if (ok && !tabela.isEmpty()) {
                ok = motor.verifica_campo_existe(tabela, coluna);
            }
            return ok;
        },
        std::move(dependentes));
}

}  // namespace

Unidade sql(const char* t, Lote dependentes) {
    return com_dependentes(texto(t).split(QLatin1Char('\n')), std::move(dependentes));
}

Unidade adiciona(const char* tabela, const char* definicao, Lote dependentes) {
    return com_dependentes(
        {QStringLiteral("ALTER TABLE ") + texto(tabela) + QStringLiteral(" ADD ") + texto(definicao)},
        std::move(dependentes));
}

Unidade exclui(const char* tabela, const char* coluna) {
    return Unidade::comando(
        {QStringLiteral("ALTER TABLE ") + texto(tabela) + QStringLiteral(" DROP ") + texto(coluna)});
}

Unidade zera_nulos(const char* tabela, const char* coluna) {
    const QString c = texto(coluna);
    return Unidade::comando({QStringLiteral("UPDATE ") + texto(tabela) + QStringLiteral(" SET ") +
                             c + QStringLiteral(" = 0 WHERE ") + c + QStringLiteral(" IS NULL")});
}

Unidade zera(const char* tabela, const char* coluna) {
    return Unidade::comando({QStringLiteral("UPDATE ") + texto(tabela) + QStringLiteral(" SET ") +
                             texto(coluna) + QStringLiteral(" = 0")});
}

Unidade adiciona_obrigatoria(const char* tabela, const char* coluna, const char* tipo,
                             Lote preenchimento) {
    preenchimento.push_back(Unidade::comando({QStringLiteral("ALTER TABLE ") + texto(tabela) +
                                              QStringLiteral(" ALTER ") + texto(coluna) +
                                              QStringLiteral(" SET NOT NULL")}));
    return com_dependentes({QStringLiteral("ALTER TABLE ") + texto(tabela) + QStringLiteral(" ADD ") +
                            texto(coluna) + QLatin1Char(' ') + texto(tipo)},
                           std::move(preenchimento));
}

Unidade tela(const char* nome, const char* descricao, int modulo, int rotina) {
    return Unidade::registro_tela(texto(nome), texto(descricao), modulo, rotina);
}

Lote geradores_empresa(const char* tabela) {
    Lote v;
    for (const char* sufixo : {"_001", "_002"}) {
        v.push_back(Unidade::comando(
            {QStringLiteral("CREATE GENERATOR ") + texto(tabela) + QLatin1String(sufixo)}));
    }
    return v;
}

Unidade se_campo(const char* tabela, const char* coluna, bool existe, Lote unidades) {
    const QString t = texto(tabela);
    const QString c = texto(coluna);
    return Unidade::bloco(
        [t, c, existe](MotorAtualizacao& m) { return m.verifica_campo_existe(t, c) == existe; },
        std::move(unidades));
}

void junta(Lote& a, Lote b) {
    for (auto& u : b) {
        a.push_back(std::move(u));
    }
}

}  // namespace zx::migracao
