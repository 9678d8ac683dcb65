/*
 * Gathers the server objects of an area into one list, finds them by name and sends their text to
 * the updater line by line. The constructor fills the list and then an index of pointers into it;
 * instala goes from a name through procura to envia. registra runs nothing itself: it hands the
 * registry callables that may call instala later, so the catalogue must still exist when they run.
 */
#include "database/server_logic/catalogo.h"

#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <stdexcept>
#include <string>

namespace zx::logica {

Catalogo::Catalogo(std::initializer_list<std::vector<Objeto>> partes) {
    for (const auto& parte : partes) {
        objetos_.insert(objetos_.end(), parte.begin(), parte.end());
    }
    // Pointers are taken only once the list is full, since growing the vector could move its
    // elements. Of two entries with one name, the later is found.
    for (const auto& o : objetos_) {
        indice_.insert(o.nome, &o);
    }
}

const Objeto* Catalogo::procura(const QString& nome) const {
    return indice_.value(nome, nullptr);
}

bool Catalogo::instala(MotorAtualizacao& m, const char* nome) const {
    const Objeto* o = procura(QString::fromLatin1(nome));
    if (!o) {
        throw std::logic_error(std::string("No server object named ") + nome);
    }
    return envia(m, o->texto);
}

bool Catalogo::envia(MotorAtualizacao& m, const QString& texto) {
    // True for the first line only. An empty text still sends one empty line.
    bool primeira = true;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        m.adiciona_linha_comando(linha, primeira);
        primeira = false;
    }
    return m.executa_comando_banco_principal();
}

void Catalogo::registra(RegistroAtualizacao& registro,
                        const QHash<QString, std::function<void(MotorAtualizacao&)>>& proprios) const {
    for (const auto& o : objetos_) {
        if (o.posicao_lista == 0) {
            continue;
        }
        const QByteArray nome = o.nome.toLatin1();
        // Only a text that opens with ALTER itself gives altera_; CREATE OR ALTER PROCEDURE PRO_X
        // gives cria_procedure_pro_x.
        const QString instalador =
            (o.trigger                                    ? QStringLiteral("cria_trigger_")
             : o.texto.startsWith(QLatin1String("ALTER")) ? QStringLiteral("altera_procedure_")
                                                          : QStringLiteral("cria_procedure_")) +
            o.nome.toLower();
        // A name missing from the map gives an empty function, which tests false and leaves the
        // object to instala.
        auto proprio = proprios.value(o.nome);
        InstaladorObjeto i{o.posicao_lista, instalador,
                           proprio ? proprio
                                   : std::function<void(MotorAtualizacao&)>(
                                         [this, nome](MotorAtualizacao& m) { instala(m, nome.constData()); })};
        if (o.trigger) {
            registro.registra_instalador_trigger(std::move(i));
        } else {
            registro.registra_instalador_procedure(std::move(i));
        }
    }
}

QStringList Catalogo::nomes() const {
    QStringList n;
    for (const auto& o : objetos_) {
        n << o.nome;
    }
    return n;
}

QString Catalogo::texto(const QString& nome) const {
    const Objeto* o = procura(nome);
    return o ? o->texto : QString();
}

}  // namespace zx::logica
