#include "database/migrations/lote_literal.h"

namespace zx::migracao {

namespace {

QString texto(const char* s) { return QString::fromUtf8(s); }

// A statement and the units that run only when it stood (the engine commits it first).
Unidade com_dependentes(QStringList linhas, Lote dependentes) {
    return Unidade::comando(std::move(linhas), std::move(dependentes));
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
