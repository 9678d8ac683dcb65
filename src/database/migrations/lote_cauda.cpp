/*
 * Builds the units that update batches are made of, along with the longer SQL texts some of them
 * send. Most builders turn their literals into QString at once and capture them by value, because
 * the lambda runs later, when the batch reaches it with a MotorAtualizacao. The bool a unit gives
 * back decides whether the units handed to it as dependents follow; several builders give true
 * whatever the engine answered, so a failure there holds nothing back. The hash and mirror
 * functions only compose SQL, which the database server evaluates.
 */
#include "database/migrations/lote_cauda.h"

#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QStringList>

#include <memory>
#include <string>

namespace zx::migracao {

namespace {

// For identifiers and plain SQL words only. Text that may carry accents goes through fromUtf8
// instead, since the UTF-8 bytes of "Não" read as Latin-1 would come out as "NÃ£o".
QString l1(const char* s) {
    return QString::fromLatin1(s);
}

// Wraps a column in the SQL call that turns it into text, chosen by the type letter: 'I' on
// COO_FINAL gives UDF_INT_TO_STR(COO_FINAL).
QString forma(const QString& coluna, char tipo) {
    switch (tipo) {
        case 'I':
            return QStringLiteral("UDF_INT_TO_STR(") + coluna + QLatin1Char(')');
        case 'F':
            return QStringLiteral("UDF_FLOAT_TO_STR(") + coluna + QLatin1Char(')');
        case 'D':
            return QStringLiteral("UDF_DATE_TO_STR(") + coluna + QLatin1Char(')');
        case 'T':
            // VARCHAR(13) is the exact width of a Firebird time written out with its fractions,
            // HH:MM:SS.ffff.
            return QStringLiteral("UDF_TIME_TO_STR(CAST(") + coluna +
                   QStringLiteral(" AS VARCHAR(13)))");
        // The letter 'S' used in the column lists lands here, and so does an unknown letter: a
        // mistyped one is formatted as a string without any error.
        default:
            return QStringLiteral("UDF_FORMAT_STRING(") + coluna + QLatin1Char(')');
    }
}

}  // namespace

Unidade sql(const QString& texto, Lote dependentes) {
    return Unidade::comando(texto.split(QLatin1Char('\n')), std::move(dependentes));
}

// Joins the converted columns with || in list order. The prefix is glued straight to the name, so
// it must bring its own dot: "N." with COO_FINAL as 'I' and GT_FINAL as 'F' gives
// UDF_INT_TO_STR(N.COO_FINAL) || UDF_FLOAT_TO_STR(N.GT_FINAL). An empty list gives an empty text.
QString texto_hash(const std::vector<CampoHash>& campos, const QString& apelido) {
    QStringList partes;
    for (const auto& [coluna, tipo] : campos) {
        partes << forma(apelido + l1(coluna), tipo);
    }
    return partes.join(QStringLiteral(" ||\n    "));
}

// The order and the letters are part of the result: texto_hash concatenates in this sequence, so
// moving, adding or retyping an entry gives another text, and so another hash, for the same row.
// The list is built on the first call and the reference stays valid afterwards.
const std::vector<CampoHash>& valores_reducao_z() {
    static const std::vector<CampoHash> v = {{"MARCA_IMPRESSORA_FISCAL", 'S'},
                                             {"MODELO_IMPRESSORA_FISCAL", 'S'},
                                             {"NUMERO_SERIE_IMPRESSORA_FISCAL", 'S'},
                                             {"MF_ADICIONAL_IMPRESSORA_FISCAL", 'S'},
                                             {"USUARIO_IMPRESSORA_FISCAL", 'I'},
                                             {"NUMERO_CAIXA", 'I'},
                                             {"DATA_EMISSAO", 'D'},
                                             {"HORA_EMISSAO", 'T'},
                                             {"DATA_MOVIMENTO", 'D'},
                                             {"TIPO_RELATORIO", 'I'},
                                             {"COO_INICIAL", 'I'},
                                             {"COO_FINAL", 'I'},
                                             {"CONTADOR_REDUCAO_Z", 'I'},
                                             {"CONTADOR_ORDEM_OPERACAO", 'I'},
                                             {"CONTADOR_REINICIO_OPERACAO", 'I'},
                                             {"GT_INICIAL", 'F'},
                                             {"GT_FINAL", 'F'},
                                             {"VENDA_BRUTA", 'F'},
                                             {"VENDA_LIQUIDA", 'F'},
                                             {"SUBSTITUICAO_TRIBUTARIA_ICMS", 'F'},
                                             {"ISENTO_ICMS", 'F'},
                                             {"NAO_INCIDENCIA_ICMS", 'F'},
                                             {"SUBSTITUICAO_TRIBUTARIA_ISS", 'F'},
                                             {"ISENTO_ISS", 'F'},
                                             {"NAO_INCIDENCIA_ISS", 'F'},
                                             {"OPERACOES_NAO_FISCAIS", 'F'},
                                             {"DESCONTO_ICMS", 'F'},
                                             {"DESCONTO_ISS", 'F'},
                                             {"ACRESCIMO_ICMS", 'F'},
                                             {"ACRESCIMO_ISS", 'F'},
                                             {"CANCELAMENTO_ICMS", 'F'},
                                             {"CANCELAMENTO_ISS", 'F'}};
    return v;
}

// Gives an SQL expression, not a hash: the server works it out for each row it is applied to. The
// key columns, enciphered, form the first argument and the value columns the second. The CAST does
// not shorten a longer text; Firebird raises a truncation error instead.
QString hash_registro(const std::vector<CampoHash>& chave, const std::vector<CampoHash>& valores) {
    return QStringLiteral("UDF_GERA_HASH_MD5(\n    CAST(UDF_GERA_CRIPTOGRAFIA(") +
           texto_hash(chave) + QStringLiteral(") AS VARCHAR(32)),\n    ") + texto_hash(valores) +
           QLatin1Char(')');
}

// Three stages in a fixed order: add the column, run the units in `sempre`, then set NOT NULL. The
// column comes in nullable so that the fill can reach the old rows before the constraint is set.
// The units in `sempre` are not tied to the outcome of the ADD.
Lote adiciona_preenche(const char* tabela, const char* coluna, const char* tipo, Lote sempre) {
    const QString t = l1(tabela);
    const QString c = l1(coluna);
    const QString d = l1(tipo);
    // Shared between two lambdas that outlive this function: the first writes the outcome of the
    // ADD and the last one reads it. A plain local captured by value would leave the second with
    // its own copy, still false.
    auto adicionou = std::make_shared<bool>(false);
    Lote l;
    l.push_back(Unidade::chamada([t, c, d, adicionou](MotorAtualizacao& m) {
        m.adiciona_linha_comando(
            QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD ") + c + QLatin1Char(' ') + d,
            true);
        *adicionou = m.executa_comando_banco_principal() && m.confirma_alteracoes_pendentes();
        return *adicionou;
    }));
    junta(l, std::move(sempre));
    // The flag is read when the batch gets here, not while the list is being built. If the ADD or
    // its commit failed, for instance because the column was already there, the constraint is left
    // alone.
    l.push_back(Unidade::bloco([adicionou](MotorAtualizacao&) { return *adicionou; },
                               {sql(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ALTER ") +
                                    c + QStringLiteral(" SET NOT NULL"))}));
    return l;
}

// The engine takes the column before the table, the reverse of the order here. With dependents the
// unit gives the engine's own answer, so they hang on the column having been added; with an empty
// list it always gives true.
Unidade campo(const char* tabela, const char* coluna, const char* tipo, const char* tamanho,
              const char* padrao, bool nao_nulo, Lote seAdicionou) {
    const QString t = l1(tabela), c = l1(coluna), d = l1(tipo), n = l1(tamanho),
                  p = QString::fromUtf8(padrao);
    const QString obrigatorio = nao_nulo ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (seAdicionou.empty()) {
        // Nothing depends on it: its outcome goes to the log only.
        return Unidade::chamada([=](MotorAtualizacao& m) {
            m.sem_resultado([&] { m.adiciona_campo_tabela(c, t, d, n, p, obrigatorio); });
            return true;
        });
    }
    return Unidade::chamada(
        [=](MotorAtualizacao& m) { return m.adiciona_campo_tabela(c, t, d, n, p, obrigatorio); },
        std::move(seAdicionou));
}

Unidade atualiza(const char* tabela, const char* coluna, const char* valor) {
    return atualiza(tabela, coluna, valor, "");
}

// The engine's answer is dropped and the unit gives true. Value and condition are read as UTF-8,
// so both may hold accented text.
Unidade atualiza(const char* tabela, const char* coluna, const char* valor, const char* condicao) {
    const QString t = l1(tabela), c = l1(coluna), v = QString::fromUtf8(valor),
                  w = QString::fromUtf8(condicao);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        m.atualiza_campo_tabela(c, t, v, w);
        return true;
    });
}

// Columns pair up by position: the first name in `colunas` points at the first in `referencia`,
// the second at the second. A key that could not be created does not fail the unit.
Unidade chave(const char* colunas, const char* tabela, const char* referencia,
              const char* tabela_referencia) {
    const QString c = l1(colunas), t = l1(tabela), r = l1(referencia), tr = l1(tabela_referencia);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        m.adiciona_chave_estrangeira(c, t, r, tr);
        return true;
    });
}

// Adds the key only when all its columns exist and the table has no foreign key on the same
// columns in the same order. The check runs when the batch reaches the unit, so columns added by
// earlier units count. The referenced table plays no part in the comparison.
Unidade chave_se_falta(const char* colunas, const char* tabela, const char* referencia,
                       const char* tabela_referencia) {
    const QString t = l1(tabela);
    QStringList nomes = l1(colunas).split(QLatin1Char(','));
    // The catalogue query lists names with a bare comma, so "EMPRESA, NUMERO" must lose its blank
    // to match "EMPRESA,NUMERO".
    for (QString& n : nomes) {
        n = n.trimmed();
    }
    return Unidade::bloco(
        [t, nomes](MotorAtualizacao& m) {
            for (const QString& n : nomes) {
                if (!m.verifica_campo_existe(t, n)) {
                    return false;
                }
            }
            // One row per foreign key of the table, holding its column names joined in key order.
            // The inner query sorts by position before LIST gathers them, and TRIM removes the
            // padding of the catalogue's fixed-width names.
            db::Statement st(
                m.principal(),
                "SELECT (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = C.RDB$INDEX_NAME ORDER BY "
                "S2.RDB$FIELD_POSITION) S) FROM RDB$RELATION_CONSTRAINTS C "
                "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
            st.param(0) = t;
            st.execute();
            bool existe = false;
            while (st.next()) {
                existe = existe || st.field(0).asString() == nomes.join(QLatin1Char(','));
            }
            st.close();
            return !existe;
        },
        {chave(colunas, tabela, referencia, tabela_referencia)});
}

Unidade gerador(const char* nome) {
    const QString n = l1(nome);
    return Unidade::chamada([n](MotorAtualizacao& m) { return m.cria_gerador(n); });
}

Unidade exclui_coluna(const char* tabela, const char* coluna) {
    const QString t = l1(tabela), c = l1(coluna);
    return Unidade::chamada([t, c](MotorAtualizacao& m) { return m.exclui_campo_tabela(c, t); });
}

// For statements whose dependents need the change already committed. Unlike sql(), the text goes
// to the engine whole instead of split into lines.
Unidade comando_sql(const char* texto, Lote dependentes) {
    const QString t = QString::fromUtf8(texto);
    return Unidade::chamada(
        [t](MotorAtualizacao& m) {
            // The commit is tried only after the statement succeeded; a failure in either one
            // gives false.
            return m.executa_comando_sql(t) && m.confirma_alteracoes_pendentes();
        },
        std::move(dependentes));
}

Unidade tela(const char* nome, const char* descricao, int modulo, int rotina, bool bloqueado,
             bool inativo) {
    const QString n = l1(nome), d = QString::fromUtf8(descricao);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        return m.registra_tela_sistema(n, d, modulo, rotina, bloqueado, inativo,
                                       QStringLiteral("Retaguarda"));
    });
}

// Same registration as tela, with the two flags fixed: blocked, but not inactive.
Unidade tela_bloqueada_ativa(const char* nome, const char* descricao, int modulo, int rotina) {
    const QString n = l1(nome), d = QString::fromUtf8(descricao);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        return m.registra_tela_sistema(n, d, modulo, rotina, true, false,
                                       QStringLiteral("Retaguarda"));
    });
}

// The name is looked up when the unit runs, not when the batch is built, so the installer has to
// be registered by then. An unknown name gives false and runs nothing; once found, the installer
// runs and the unit gives true.
Unidade instala(const char* instalador) {
    const QString nome = l1(instalador);
    return Unidade::chamada([nome](MotorAtualizacao& m) {
        const auto instalador = m.instalador(nome);
        if (!instalador) {
            return false;
        }
        instalador(m);
        return true;
    });
}

// Also inactive, which the name does not tell: both flags go in as true. Use tela_bloqueada_ativa
// for a screen that is blocked yet active.
Unidade tela_bloqueada(const char* nome, const char* descricao, int modulo, int rotina) {
    return tela(nome, descricao, modulo, rotina, true, true);
}

// The outcome is that of the CREATE alone; unlike comando_sql, no commit is asked for here before
// the dependents.
Unidade cria_tabela(const char* texto, Lote seCriou) {
    const QString t = QString::fromUtf8(texto);
    return Unidade::chamada([t](MotorAtualizacao& m) { return m.executa_comando_sql(t); },
                            std::move(seCriou));
}

Unidade indice(const char* nome, const char* tabela, const char* colunas) {
    const QString n = l1(nome), t = l1(tabela), c = l1(colunas);
    return Unidade::chamada([=](MotorAtualizacao& m) { return m.cria_indice(n, t, c); });
}

// The installer's own bool is ignored, so whatever follows in the batch does not depend on it.
Unidade instala(bool (*instalador)(MotorAtualizacao&)) {
    return Unidade::chamada([instalador](MotorAtualizacao& m) {
        instalador(m);
        return true;
    });
}

// Composes a trigger that deletes the child rows before their parent row goes. With the keys
// EMPRESA and NUMERO, each child table gets WHERE EMPRESA = OLD.EMPRESA AND NUMERO = OLD.NUMERO,
// so the columns must have the same names in parent and children. At least one key is required:
// without it the DELETE would have no WHERE and empty the table.
QString trigger_exclui_itens(const char* comando, const char* nome, const char* tabela,
                             std::initializer_list<const char*> itens,
                             std::initializer_list<const char*> chaves) {
    QStringList t;
    t << l1(comando) + QLatin1Char(' ') + l1(nome) + QStringLiteral(" FOR ") + l1(tabela)
      << QStringLiteral("ACTIVE BEFORE DELETE POSITION 0") << QStringLiteral("AS")
      << QStringLiteral("BEGIN");
    for (const char* item : itens) {
        t << QStringLiteral("  DELETE FROM ") + l1(item);
        bool primeira = true;
        for (const char* c : chaves) {
            t << (primeira ? QStringLiteral("   WHERE ") : QStringLiteral("     AND ")) + l1(c) +
                     QStringLiteral(" = OLD.") + l1(c);
            primeira = false;
        }
        // Ends the statement on whichever line came last, as the number of key lines varies.
        t.last() += QLatin1Char(';');
    }
    t << QStringLiteral("END");
    return t.join(QLatin1Char('\n'));
}

Unidade altera_tipo(const char* tabela, const char* coluna, const char* tipo,
                    const char* tamanho, Lote seAlterou) {
    const QString t = l1(tabela), c = l1(coluna), d = l1(tipo), n = l1(tamanho);
    return Unidade::chamada(
        [=](MotorAtualizacao& m) {
            // The follow-ups need the change committed, not only sent.
            return m.altera_tipo_campo(c, t, d, n) && m.confirma_alteracoes_pendentes();
        },
        std::move(seAlterou));
}

Unidade rotina(void (*executa)(MotorAtualizacao&)) {
    return Unidade::chamada([executa](MotorAtualizacao& m) {
        executa(m);
        return true;
    });
}

Unidade situacao_trigger(const char* trigger, const char* acao) {
    const QString t = l1(trigger), a = l1(acao);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        m.altera_situacao_trigger(t, a);
        return true;
    });
}

// Nullable and without a default. Passing no dependents takes the path in campo that only logs the
// outcome.
Unidade campo_opcional(const char* tabela, const char* coluna, const char* tipo,
                       const char* tamanho, Lote seAdicionou) {
    return campo(tabela, coluna, tipo, tamanho, "", false, std::move(seAdicionou));
}

// The initial value hangs on the column having just been added, so a later run does not overwrite
// what users have since chosen.
Unidade campo_sinalizador(const char* tabela, const char* coluna, const char* valor) {
    return campo_opcional(tabela, coluna, "VARCHAR", "1", {atualiza(tabela, coluna, valor)});
}

// The pairs cross over: the company's own CADASTRO points at EMPRESA of CAD_NATUREZA_OPERACAO, and
// the given column at its CADASTRO. The local string may end with this function because chave
// copies its text before returning.
Unidade cfop_empresa(const char* coluna) {
    const std::string chaves = std::string("CADASTRO, ") + coluna;
    return campo_opcional(
        "CAD_EMPRESA", coluna, "VARCHAR", "8",
        {chave(chaves.c_str(), "CAD_EMPRESA", "EMPRESA, CADASTRO", "CAD_NATUREZA_OPERACAO")});
}

// True when no foreign key of the table starts with this column. Only position 0 counts: a key on
// (EMPRESA, NUMERO) is found through EMPRESA, not through NUMERO. Pending changes are committed
// first so that the catalogue query sees them.
bool sem_chave_estrangeira(MotorAtualizacao& m, const char* tabela, const char* coluna) {
    m.confirma_alteracoes_pendentes();
    db::Statement st(m.principal(),
                     "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
                     "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = ? AND "
                     "C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND S.RDB$FIELD_NAME = ? AND "
                     "S.RDB$FIELD_POSITION = 0");
    st.param(0) = QString::fromLatin1(tabela);
    st.param(1) = QString::fromLatin1(coluna);
    st.execute();
    const bool livre = st.next() && st.field(0).asInteger() == 0;
    st.close();
    return livre;
}

// Copies every row of the origin, with no filter, so it is meant for a mirror that does not hold
// those rows yet. The bool marks integer columns, which become text before being enciphered: ANO
// with true gives UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(ANO)). Column names must be the same in
// both tables.
QString preenche_espelho(const char* espelho, const char* origem,
                         std::initializer_list<std::pair<const char*, bool>> colunas) {
    QStringList nomes, valores;
    for (const auto& [coluna, inteiro] : colunas) {
        nomes << l1(coluna);
        valores << QStringLiteral("UDF_GERA_CRIPTOGRAFIA(") +
                       (inteiro ? QStringLiteral("UDF_INT_TO_STR(") + l1(coluna) + QLatin1Char(')')
                                : l1(coluna)) +
                       QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO ") + l1(espelho) + QStringLiteral(" (") +
           nomes.join(QStringLiteral(", ")) + QStringLiteral(")\nSELECT ") +
           valores.join(QStringLiteral(",\n       ")) + QStringLiteral("\n  FROM ") + l1(origem);
}

// Composes a selectable procedure that compares a table with its enciphered mirror for one
// company. 'Exclusão' returns the NUMERO of mirror rows whose original is gone, 'Inclusão' that of
// original rows the mirror lacks; any other event returns nothing. The keys must include NUMERO,
// the only output, and together with EMPRESA must identify a single row, or the inner SELECT INTO
// fails.
QString procedure_espelho(const Espelho& e) {
    QStringList chaves, variaveis, decodifica, destinos, compara_origem, compara_espelho;
    for (const char* k : e.chaves) {
        const QString c = l1(k);
        // NUMERO is already the output parameter, so the loop reads straight into it. Other keys
        // get a variable of their own: CAIXA is declared as VCAIXA and used as :VCAIXA.
        const bool numero = c == QLatin1String("NUMERO");
        const QString var = numero ? QStringLiteral(":NUMERO") : QStringLiteral(":V") + c;
        chaves << c;
        if (!numero) {
            variaveis << QStringLiteral("  DECLARE VARIABLE V") + c +
                             QStringLiteral(" VARCHAR(15);");
        }
        // The function that enciphered the value on the way in is applied again to read it back,
        // so the comparison relies on it being its own inverse.
        decodifica << QStringLiteral("UDF_GERA_CRIPTOGRAFIA(E.") + c + QLatin1Char(')');
        destinos << var;
        compara_origem << QStringLiteral("O.") + c + QStringLiteral(" = ") + var;
        // Here the key is enciphered and compared with the stored text, so it must first take
        // exactly the text form the fill used.
        compara_espelho << QStringLiteral("E.") + c +
                               QStringLiteral(" = UDF_GERA_CRIPTOGRAFIA(CAST(") + var +
                               QStringLiteral(" AS VARCHAR(15)))");
    }
    QStringList origem_chaves, origem_textos;
    for (const QString& c : chaves) {
        origem_chaves << QStringLiteral("O.") + c;
        // Read as the fill wrote it: a payment condition is a DOUBLE PRECISION column in the
        // main database, whose own text ("3.000...") would never match the mirror's "3".
        origem_textos << (c == QLatin1String("CAIXA") || c == QLatin1String("NUMERO")
                              ? QStringLiteral("O.") + c
                              : QStringLiteral("UDF_INT_TO_STR(O.") + c + QLatin1Char(')'));
    }
    // Sorting the mirror on its stored columns follows the enciphered text, not the numeric order
    // of the keys.
    QStringList espelho_chaves;
    for (const QString& c : chaves) {
        espelho_chaves << QStringLiteral("E.") + c;
    }
    const QString empresa =
        QStringLiteral("UDF_GERA_CRIPTOGRAFIA(CAST(:E_EMPRESA AS VARCHAR(15)))");
    QStringList t;
    t << QStringLiteral("CREATE OR ALTER PROCEDURE ") + l1(e.procedure) + QStringLiteral(" (")
      << QStringLiteral("  E_EVENTO VARCHAR(20),") << QStringLiteral("  E_EMPRESA INTEGER)")
      << QStringLiteral("RETURNS (") << QStringLiteral("  NUMERO INTEGER)") << QStringLiteral("AS")
      << QStringLiteral("  DECLARE VARIABLE VREGISTRO_EXCLUIDO INTEGER;")
      << QStringLiteral("  DECLARE VARIABLE VREGISTRO_INCLUIDO VARCHAR(15);");
    t << variaveis;
    // Both loops reset their variable on each pass because a SELECT INTO that finds no row leaves
    // it untouched. Without the reset, a missing row after one found as 120 would still read 120
    // and go unreported. A zero or empty NUMERO counts as not found.
    t << QStringLiteral("BEGIN") << QStringLiteral("  IF (E_EVENTO = 'Exclusão') THEN")
      << QStringLiteral("  BEGIN")
      << QStringLiteral("    FOR SELECT ") + decodifica.join(QStringLiteral(", "))
      << QStringLiteral("          FROM ") + l1(e.espelho) + QStringLiteral(" E")
      << QStringLiteral("         WHERE E.EMPRESA = ") + empresa
      << QStringLiteral("         ORDER BY ") + espelho_chaves.join(QStringLiteral(", "))
      << QStringLiteral("          INTO ") + destinos.join(QStringLiteral(", "))
      << QStringLiteral("    DO") << QStringLiteral("    BEGIN")
      << QStringLiteral("      VREGISTRO_EXCLUIDO = 0;")
      << QStringLiteral("      SELECT O.NUMERO FROM ") + l1(e.origem) + QStringLiteral(" O")
      << QStringLiteral("       WHERE O.EMPRESA = :E_EMPRESA AND ") +
             compara_origem.join(QStringLiteral(" AND "))
      << QStringLiteral("        INTO :VREGISTRO_EXCLUIDO;")
      << QStringLiteral("      IF (VREGISTRO_EXCLUIDO IS NULL OR VREGISTRO_EXCLUIDO = 0) THEN")
      << QStringLiteral("        SUSPEND;") << QStringLiteral("    END") << QStringLiteral("  END")
      << QStringLiteral("  ELSE IF (E_EVENTO = 'Inclusão') THEN") << QStringLiteral("  BEGIN")
      << QStringLiteral("    FOR SELECT ") + origem_textos.join(QStringLiteral(", "))
      << QStringLiteral("          FROM ") + l1(e.origem) + QStringLiteral(" O")
      << QStringLiteral("         WHERE O.EMPRESA = :E_EMPRESA")
      << QStringLiteral("         ORDER BY ") + origem_chaves.join(QStringLiteral(", "))
      << QStringLiteral("          INTO ") + destinos.join(QStringLiteral(", "))
      << QStringLiteral("    DO") << QStringLiteral("    BEGIN")
      << QStringLiteral("      VREGISTRO_INCLUIDO = '';")
      << QStringLiteral("      SELECT E.NUMERO FROM ") + l1(e.espelho) + QStringLiteral(" E")
      << QStringLiteral("       WHERE E.EMPRESA = ") + empresa + QStringLiteral(" AND ") +
             compara_espelho.join(QStringLiteral(" AND "))
      << QStringLiteral("        INTO :VREGISTRO_INCLUIDO;")
      << QStringLiteral("      IF (VREGISTRO_INCLUIDO IS NULL OR VREGISTRO_INCLUIDO = '') THEN")
      << QStringLiteral("        SUSPEND;") << QStringLiteral("    END") << QStringLiteral("  END")
      << QStringLiteral("END");
    return t.join(QLatin1Char('\n'));
}

// The result has one row per payment, not per coupon: a coupon with two payments absent from the
// mirror returns its NUMERO twice.
QString procedure_espelho_cupom_fiscal_pagto() {
    return procedure_espelho({"PRO_ESPELHO_CUPOM_FISCAL_PAGTO",
                              "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
                              "MOV_CUPOM_FISCAL_PAGTO_ESPELHO",
                              {"CAIXA", "ANO", "NUMERO", "CONDICAO_PAGAMENTO"}});
}

}  // namespace zx::migracao
