<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessible</name>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Day&apos;s text</source>
        <translation>Texte du jour</translation>
    </message>
    <message>
        <source>Almanac of %1</source>
        <translation>Almanach du %1</translation>
    </message>
    <message>
        <source>Picture of the day</source>
        <translation>Image du jour</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lune</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Animation: %1</source>
        <translation>Animation : %1</translation>
    </message>
</context>
<context>
    <name>Calendars</name>
    <message>
        <source>Calendar password</source>
        <translation>Mot de passe du calendrier</translation>
    </message>
    <message>
        <source>Password of %1 for &quot;%2&quot;:</source>
        <translation>Mot de passe de %1 pour « %2 » :</translation>
    </message>
    <message>
        <source>The network library libcurl cannot be loaded (%1)</source>
        <translation>La bibliothèque réseau libcurl ne peut pas être chargée (%1)</translation>
    </message>
    <message>
        <source>The calendar library libical cannot be loaded (%1)</source>
        <translation>La bibliothèque de calendriers libical ne peut pas être chargée (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid XML (line %1: %2)</source>
        <translation>La réponse du serveur n’est pas du XML valide (ligne %1 : %2)</translation>
    </message>
    <message>
        <source>The server had an error (%1)</source>
        <translation>Le serveur a rencontré une erreur (%1)</translation>
    </message>
    <message>
        <source>The server answered %1</source>
        <translation>Le serveur a répondu %1</translation>
    </message>
    <message>
        <source>There is no file or folder %1</source>
        <translation>Il n’y a pas de fichier ni de dossier %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be found</source>
        <translation>Le fichier %1 est introuvable</translation>
    </message>
    <message>
        <source>The file %1 cannot be read or is larger than 20 MiB</source>
        <translation>Le fichier %1 ne peut pas être lu ou dépasse 20 Mio</translation>
    </message>
    <message>
        <source>The folder %1 cannot be found</source>
        <translation>Le dossier %1 est introuvable</translation>
    </message>
    <message>
        <source>No answer from %1</source>
        <translation>Aucune réponse de %1</translation>
    </message>
    <message>
        <source>%1 took too long to answer</source>
        <translation>%1 a mis trop de temps à répondre</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2</source>
        <translation>La réponse de %1 dépasse %2</translation>
    </message>
    <message>
        <source>Cannot read the answer from %1</source>
        <translation>Impossible de lire la réponse de %1</translation>
    </message>
    <message>
        <source>The connection to %1 is not secure: %2</source>
        <translation>La connexion à %1 n’est pas sécurisée : %2</translation>
    </message>
    <message>
        <source>Cannot fetch from %1: %2</source>
        <translation>Impossible de récupérer depuis %1 : %2</translation>
    </message>
    <message>
        <source>The address redirects too often (%1)</source>
        <translation>L’adresse redirige trop souvent (%1)</translation>
    </message>
    <message>
        <source>Cannot read the server&apos;s answer</source>
        <translation>Impossible de lire la réponse du serveur</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply</source>
        <translation>La réponse du serveur est imbriquée trop profondément</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a WebDAV multistatus</source>
        <translation>La réponse du serveur n’est pas un multistatus WebDAV</translation>
    </message>
    <message>
        <source>The calendar is empty</source>
        <translation>Le calendrier est vide</translation>
    </message>
    <message>
        <source>The calendar data is not valid</source>
        <translation>Les données du calendrier ne sont pas valides</translation>
    </message>
    <message>
        <source>The server refused the password</source>
        <translation>Le serveur a refusé le mot de passe</translation>
    </message>
    <message>
        <source>The server asks for a user name and password</source>
        <translation>Le serveur demande un nom d’utilisateur et un mot de passe</translation>
    </message>
    <message>
        <source>The server does not allow access to this calendar</source>
        <translation>Le serveur n’autorise pas l’accès à ce calendrier</translation>
    </message>
    <message>
        <source>There is no calendar at this address</source>
        <translation>Il n’y a pas de calendrier à cette adresse</translation>
    </message>
    <message>
        <source>Cannot write the calendar&apos;s copy to the cache folder</source>
        <translation>Impossible d’écrire la copie du calendrier dans le dossier de cache</translation>
    </message>
    <message>
        <source>No calendars were found at this address</source>
        <translation>Aucun calendrier n’a été trouvé à cette adresse</translation>
    </message>
    <message>
        <source>The server has no event calendars for this user</source>
        <translation>Le serveur n’a pas de calendrier d’événements pour cet utilisateur</translation>
    </message>
    <message>
        <source>The password would be sent unencrypted (http://); it was not sent</source>
        <translation>Le mot de passe serait envoyé sans chiffrement (http://) ; il n’a pas été envoyé</translation>
    </message>
    <message>
        <source>The folder&apos;s calendars are larger than 20 MiB together</source>
        <translation>Les calendriers du dossier dépassent 20 Mio au total</translation>
    </message>
    <message>
        <source>The address does not hold calendar data</source>
        <translation>L’adresse ne contient pas de données de calendrier</translation>
    </message>
    <message>
        <source>The address is not an http:// or https:// address</source>
        <translation>L’adresse n’est pas une adresse http:// ou https://</translation>
    </message>
    <message>
        <source>The server redirects to an address that is not http:// or https://</source>
        <translation>Le serveur redirige vers une adresse qui n’est pas http:// ou https://</translation>
    </message>
    <message>
        <source>Cannot start a network transfer</source>
        <translation>Impossible de démarrer un transfert réseau</translation>
    </message>
    <message>
        <source>No password was given</source>
        <translation>Aucun mot de passe n’a été donné</translation>
    </message>
</context>
<context>
    <name>Codecs</name>
    <message>
        <source>No error</source>
        <translation>Aucune erreur</translation>
    </message>
    <message>
        <source>Error opening the file</source>
        <translation>Erreur à l’ouverture du fichier</translation>
    </message>
    <message>
        <source>Corrupted or badly formed file</source>
        <translation>Fichier endommagé ou mal formé</translation>
    </message>
    <message>
        <source>Error reading the file</source>
        <translation>Erreur à la lecture du fichier</translation>
    </message>
    <message>
        <source>Error allocating memory</source>
        <translation>Erreur à l’allocation de la mémoire</translation>
    </message>
    <message>
        <source>Unsupported function</source>
        <translation>Fonction non prise en charge</translation>
    </message>
    <message>
        <source>Error creating the file</source>
        <translation>Erreur à la création du fichier</translation>
    </message>
    <message>
        <source>Error writing the file</source>
        <translation>Erreur à l’écriture du fichier</translation>
    </message>
    <message>
        <source>Too many bits for the destination</source>
        <translation>Trop de bits pour la destination</translation>
    </message>
    <message>
        <source>Unknown error -- please report it</source>
        <translation>Erreur inconnue – merci de la signaler</translation>
    </message>
</context>
<context>
    <name>ColourButton</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>DayData</name>
    <message>
        <source>The year file %1 cannot be read: %2.</source>
        <translation>Le fichier d’année %1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>The year file %1 cannot be read: it is not a regular file.</source>
        <translation>Le fichier d’année %1 ne peut pas être lu : ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: it is shorter than its header.</source>
        <translation>Le fichier d’année %1 est endommagé : il est plus court que son en-tête.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: the day&apos;s entry cannot be read.</source>
        <translation>Le fichier d’année %1 est endommagé : l’entrée du jour ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: the day&apos;s picture cannot be read.</source>
        <translation>Le fichier d’année %1 est endommagé : l’image du jour ne peut pas être lue.</translation>
    </message>
    <message>
        <source>no such folder: %1</source>
        <translation>dossier introuvable : %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message>
        <source>no such pictures folder: %1</source>
        <translation>dossier d’images introuvable : %1</translation>
    </message>
</context>
<context>
    <name>DayInfo</name>
    <message>
        <source>Sunday - the day of the sun god... Helios, Apollo, Ogmios, Mithras... or the sun goddess, Phoebe.</source>
        <translation>Dimanche – jour du dieu soleil… Hélios, Apollon, Ogmios, Mithra… ou de la déesse Phœbé.</translation>
    </message>
    <message>
        <source>Monday - the day of the moon goddess, Selene, Luna and Mani.</source>
        <translation>Lundi – le jour de la déesse de la lune, Séléné, Luna et Máni.</translation>
    </message>
    <message>
        <source>Tuesday - the day of Mars... also Ares, Tiwaz, Tiw (from whom it is named) Tuisco and Tyr.</source>
        <translation>Mardi – le jour de Mars (qui lui donne son nom)… aussi Arès, Tiwaz, Tiw, Tuisco et Tyr.</translation>
    </message>
    <message>
        <source>Wednesday - the day of Woden, the god of knowledge, wisdom and enlightenment... and of war.</source>
        <translation>Mercredi – jour de Woden, dieu du savoir, de la sagesse, de l’illumination… et de la guerre.</translation>
    </message>
    <message>
        <source>Thursday - the day of Thunor, or Thor, the god of thunder and agriculture.</source>
        <translation>Jeudi – le jour de Thunor, ou Thor, dieu du tonnerre et de l’agriculture.</translation>
    </message>
    <message>
        <source>Friday - the day of Frigga, or Venus, the goddess of love and transformation.</source>
        <translation>Vendredi – le jour de Frigg, ou Vénus, déesse de l’amour et de la transformation.</translation>
    </message>
    <message>
        <source>Saturday - the day of Seatere, Seater and Saturn, and of Loki, the Norse god of tricks and revelry.</source>
        <translation>Samedi – jour de Seatere, Seater, Saturne et Loki, dieu nordique des ruses et réjouissances.</translation>
    </message>
    <message>
        <source>01:30-04:30;The old Welsh tide of pylgaint, the modern tide of uht
The wind of Aquilo, the direction of north-east
The virtues of stillness, sleep and death</source>
        <translation>01:30-04:30;L’ancienne marée galloise pylgaint, la marée moderne uht
Le vent Aquilo, la direction nord-est
Les vertus du calme, du sommeil et de la mort</translation>
    </message>
    <message>
        <source>04:30-07:30;The old Welsh tide of bore, the modern tide of morntide
The wind of Solanus, the direction of east
The virtues of arousal, awakening, fertility and vitality</source>
        <translation>04:30-07:30;L’ancienne marée galloise bore, la marée moderne morntide
Le vent Solanus, la direction est
Les vertus de l’éveil, du réveil, de la fertilité et de la vitalité</translation>
    </message>
    <message>
        <source>07:30-10:30;The old Welsh tide of anterth, the modern tide of undernoon
The wind of Eurus, the direction of south-east
The virtues of gentleness, earning and gain</source>
        <translation>07:30-10:30;L’ancienne marée galloise anterth, la marée moderne undernoon
Le vent Eurus, la direction sud-est
Les vertus de la douceur, du salaire et du gain</translation>
    </message>
    <message>
        <source>10:30-13:30;The old Welsh tide of nawn, the modern tide of noontide
The wind of Auster, the direction of south
The virtue of sustenance</source>
        <translation>10:30-13:30;L’ancienne marée galloise nawn, la marée moderne noontide
Le vent Auster, la direction sud
La vertu de la subsistance</translation>
    </message>
    <message>
        <source>13:30-16:30;The old Welsh tide of echwydd, the modern tide of undorne
The wind of Africus, the direction of south-west
The virtue of receptivity</source>
        <translation>13:30-16:30;L’ancienne marée galloise echwydd, la marée moderne undorne
Le vent Africus, la direction sud-ouest
La vertu de la réceptivité</translation>
    </message>
    <message>
        <source>16:30-19:30;The old Welsh tide of gwechwydd, the modern tide of eventide
The wind of Favonius, the direction of west
The virtues of parenting, joyousness, spirit, family and children</source>
        <translation>16:30-19:30;L’ancienne marée galloise gwechwydd, la marée moderne eventide
Le vent Favonius, la direction ouest
Les vertus de la parentalité, de la joie, de l’esprit, de la famille et des enfants</translation>
    </message>
    <message>
        <source>19:30-22:30;The old Welsh tide of ucher, the modern tide of nightide
The wind of Cautus, the direction of north-west
The virtues of creativity and teaching</source>
        <translation>19:30-22:30;L’ancienne marée galloise ucher, la marée moderne nightide
Le vent Cautus, la direction nord-ouest
Les vertus de la créativité et de l’enseignement</translation>
    </message>
    <message>
        <source>22:30-01:30;The old Welsh tide of dewaint, the modern tide of midnight
The wind of Septentrio, the direction of north
The virtues of stasis, healing and regeneration</source>
        <translation>22:30-01:30;L’ancienne marée galloise dewaint, la marée moderne midnight
Le vent Septentrio, la direction nord
Les vertus de la stase, de la guérison et de la régénération</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>24 hour clock</source>
        <translation>Horloge sur 24 heures</translation>
    </message>
    <message>
        <source>A desktop almanac: the picture and text of the day, the date and clock, the meaning of the weekday, the moon and an animation on a themed window.</source>
        <translation>Un almanach de bureau : l’image et le texte du jour, la date et l’heure, la signification du jour de la semaine, la lune et une animation dans une fenêtre à thème.</translation>
    </message>
    <message>
        <source>About Quellary 3</source>
        <translation>À propos de Quellary 3</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add Personal Day</source>
        <translation>Ajouter un jour personnel</translation>
    </message>
    <message>
        <source>Add to system tray</source>
        <translation>Afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Ajouter…</translation>
    </message>
    <message>
        <source>Animations:</source>
        <translation>Animations :</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Center X (%):</source>
        <translation>Centre X (%) :</translation>
    </message>
    <message>
        <source>Center Y (%):</source>
        <translation>Centre Y (%) :</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation>Fermer d’un clic</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Conical</source>
        <translation>Conique</translation>
    </message>
    <message>
        <source>Current themes:</source>
        <translation>Thèmes existants :</translation>
    </message>
    <message>
        <source>Date text</source>
        <translation>Texte de la date</translation>
    </message>
    <message>
        <source>Dates missing from the Days list represent entries that already exist in your personal days list.</source>
        <translation>Les dates absentes de la liste des jours ont déjà une entrée parmi vos jours personnels.</translation>
    </message>
    <message>
        <source>Days found:</source>
        <translation>Jours trouvés :</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Jours :</translation>
    </message>
    <message>
        <source>Delay between songs (seconds):</source>
        <translation>Pause entre les morceaux (secondes) :</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Elliptical</source>
        <translation>Elliptique</translation>
    </message>
    <message>
        <source>End color:</source>
        <translation>Couleur de fin :</translation>
    </message>
    <message>
        <source>Expand system tray tips</source>
        <translation>Info-bulles détaillées dans la zone de notification</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VEN</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Frame color</source>
        <translation>Couleur du cadre</translation>
    </message>
    <message>
        <source>Frame size:</source>
        <translation>Taille du cadre :</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Aller</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Include personal days in calendar mode</source>
        <translation>Inclure les jours personnels dans le calendrier</translation>
    </message>
    <message>
        <source>Internal picture</source>
        <translation>Image de l’année</translation>
    </message>
    <message>
        <source>Internal pictures:</source>
        <translation>Images de l’année :</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Justification:</source>
        <translation>Alignement :</translation>
    </message>
    <message>
        <source>Licence: as the copyright file installed with the program states.</source>
        <translation>Licence : selon le fichier de copyright installé avec le programme.</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>LUN</translation>
    </message>
    <message>
        <source>Machine owner:</source>
        <translation>Propriétaire de la machine :</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Matière :</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Minutes before a timed event:</source>
        <translation>Minutes avant un événement :</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Mois :</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Network present:</source>
        <translation>Réseau présent :</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>None: Quellary will not start when your desktop session starts. It can be run as you would other desktop applications.</source>
        <translation>Aucun : Quellary ne démarre pas avec votre session. Vous pouvez le lancer comme les autres applications.</translation>
    </message>
    <message>
        <source>Note: if you disable this warning now, you can re-enable it through the Setup dialog.</source>
        <translation>Remarque : si vous désactivez cet avertissement, vous pourrez le réactiver dans les paramètres.</translation>
    </message>
    <message>
        <source>Observance text</source>
        <translation>Texte du jour</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open data folder</source>
        <translation>Ouvrir le dossier des données</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation :</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Personal Days</source>
        <translation>Jours personnels</translation>
    </message>
    <message>
        <source>Personal days:</source>
        <translation>Jours personnels :</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Place for sun and moon...</source>
        <translation>Lieu pour le soleil et la lune…</translation>
    </message>
    <message>
        <source>Play a sound with each reminder</source>
        <translation>Jouer un son à chaque rappel</translation>
    </message>
    <message>
        <source>Play music while Quellary is visible</source>
        <translation>Jouer de la musique quand Quellary est visible</translation>
    </message>
    <message>
        <source>Play music while Quellary screen saver is visible</source>
        <translation>Jouer de la musique pendant l’économiseur d’écran</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Random Theme Selector</source>
        <translation>Thèmes aléatoires</translation>
    </message>
    <message>
        <source>Random theme on startup</source>
        <translation>Thème aléatoire au démarrage</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rectangulaire</translation>
    </message>
    <message>
        <source>Remind me of personal days and events</source>
        <translation>Me rappeler les jours personnels et les événements</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>Resizable main window</source>
        <translation>Fenêtre principale redimensionnable</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>Run Quellary from saver</source>
        <translation>Lancer Quellary depuis l’économiseur</translation>
    </message>
    <message>
        <source>Run: Quellary will start when your desktop session starts, and behave as a conventional desktop application thereafter.</source>
        <translation>Lancer : Quellary démarre avec votre session et se comporte ensuite comme une application ordinaire.</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAM</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DIM</translation>
    </message>
    <message>
        <source>Save Theme As</source>
        <translation>Enregistrer le thème sous</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Save as:</source>
        <translation>Enregistrer sous :</translation>
    </message>
    <message>
        <source>Screen depth:</source>
        <translation>Profondeur de couleur :</translation>
    </message>
    <message>
        <source>Screen height:</source>
        <translation>Hauteur de l’écran :</translation>
    </message>
    <message>
        <source>Screen saver animation speed:</source>
        <translation>Vitesse de l’animation de l’économiseur :</translation>
    </message>
    <message>
        <source>Screen width:</source>
        <translation>Largeur de l’écran :</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Select Animation</source>
        <translation>Choisir l’animation</translation>
    </message>
    <message>
        <source>Select the themes you want Quellary to choose from.</source>
        <translation>Choisissez les thèmes parmi lesquels Quellary choisira.</translation>
    </message>
    <message>
        <source>Select year file...</source>
        <translation>Choisir le fichier de l’année…</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Shadow color</source>
        <translation>Couleur de l’ombre</translation>
    </message>
    <message>
        <source>Shadow opacity:</source>
        <translation>Opacité de l’ombre :</translation>
    </message>
    <message>
        <source>Show date</source>
        <translation>Afficher la date</translation>
    </message>
    <message>
        <source>Show me this warning again next time.</source>
        <translation>Afficher de nouveau cet avertissement la prochaine fois.</translation>
    </message>
    <message>
        <source>Show meanings of days</source>
        <translation>Afficher la signification des jours</translation>
    </message>
    <message>
        <source>Show movable days and seasons</source>
        <translation>Afficher les fêtes mobiles et les saisons</translation>
    </message>
    <message>
        <source>Show names of days</source>
        <translation>Afficher le nom des jours</translation>
    </message>
    <message>
        <source>Show startup window</source>
        <translation>Afficher la fenêtre de démarrage</translation>
    </message>
    <message>
        <source>Show sunrise and sunset</source>
        <translation>Afficher le lever et le coucher du soleil</translation>
    </message>
    <message>
        <source>Show tides</source>
        <translation>Afficher les marées</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Slow machine:</source>
        <translation>Machine lente :</translation>
    </message>
    <message>
        <source>Songs:</source>
        <translation>Morceaux :</translation>
    </message>
    <message>
        <source>Start color:</source>
        <translation>Couleur de début :</translation>
    </message>
    <message>
        <source>Start on Monday</source>
        <translation>Semaine commençant le lundi</translation>
    </message>
    <message>
        <source>Startup Options</source>
        <translation>Démarrage automatique</translation>
    </message>
    <message>
        <source>Startup manager</source>
        <translation>Démarrage automatique</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Suppress AM/PM</source>
        <translation>Sans AM/PM</translation>
    </message>
    <message>
        <source>Suppress seconds</source>
        <translation>Sans les secondes</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Informations système</translation>
    </message>
    <message>
        <source>System memory:</source>
        <translation>Mémoire du système :</translation>
    </message>
    <message>
        <source>System version:</source>
        <translation>Version du système :</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>JEU</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>MAR</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Thèmes</translation>
    </message>
    <message>
        <source>There has been an error adding the selected animation.</source>
        <translation>Une erreur s’est produite lors de l’ajout de l’animation choisie.</translation>
    </message>
    <message>
        <source>This desktop has no system tray.</source>
        <translation>Ce bureau n’a pas de zone de notification.</translation>
    </message>
    <message>
        <source>This dialog will automatically configure how Quellary behaves when your system starts up.</source>
        <translation>Cette boîte de dialogue règle le comportement de Quellary au démarrage de votre système.</translation>
    </message>
    <message>
        <source>Time for all-day events:</source>
        <translation>Heure des événements d’une journée :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MER</translation>
    </message>
    <message>
        <source>Warn before displaying manual</source>
        <translation>Avertir avant d’afficher le manuel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Year File Selector</source>
        <translation>Choix du fichier de l’année</translation>
    </message>
    <message>
        <source>Year files:</source>
        <translation>Fichiers d’année :</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Your picture</source>
        <translation>Votre image</translation>
    </message>
    <message>
        <source>Your pictures:</source>
        <translation>Vos images :</translation>
    </message>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>Edit Personal Day [ %1 ]</source>
        <translation>Modifier le jour personnel [ %1 ]</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>%1 megabytes</source>
        <translation>%1 mégaoctets</translation>
    </message>
    <message>
        <source>An animation by this name already exists. Do you wish to overwrite it?</source>
        <translation>Une animation de ce nom existe déjà. Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>Error loading library</source>
        <translation>Erreur au chargement de la bibliothèque</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Bibliothèque endommagée</translation>
    </message>
    <message>
        <source>A theme name may not contain &quot;/&quot; or begin with &quot;.&quot;. Please choose another name.</source>
        <translation>Un nom de thème ne peut pas contenir « / » ni commencer par « . ». Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>Do you really want to delete this color from the current color list?</source>
        <translation>Voulez-vous vraiment supprimer cette couleur de la liste actuelle ?</translation>
    </message>
    <message>
        <source>There has been an error accessing the current Year file.</source>
        <translation>Une erreur s’est produite lors de l’accès au fichier de l’année actuel.</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Sélection non valide</translation>
    </message>
    <message>
        <source>A graphic by this name already exists. Do you wish to overwrite it?</source>
        <translation>Une image de ce nom existe déjà. Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>There has been an error adding the selected graphic.</source>
        <translation>Une erreur s’est produite lors de l’ajout de l’image choisie.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %s?</source>
        <translation>Voulez-vous vraiment supprimer %s ?</translation>
    </message>
    <message>
        <source>Do you really want to delete %s?</source>
        <translation>Voulez-vous vraiment supprimer %s ?</translation>
    </message>
    <message>
        <source>The theme %s already exists. Do you wish to overwrite it?</source>
        <translation>Le thème %s existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Do you really want to send %s to the recycle bin?</source>
        <translation>Voulez-vous vraiment mettre %s à la corbeille ?</translation>
    </message>
    <message>
        <source>This color already exists in the current color table as %s. Do you wish to add it anyway?</source>
        <translation>Cette couleur figure déjà dans la table actuelle sous le nom %s. Voulez-vous l’ajouter quand même ?</translation>
    </message>
    <message>
        <source>Quellary 3 has no password of its own. When the desktop&apos;s screen lock is on, the screen saver asks for your login password before it ends.

Do you want to change your login password now?</source>
        <translation>Quellary 3 n’a pas de mot de passe propre. Quand le verrouillage de l’écran du bureau est activé, l’économiseur d’écran demande votre mot de passe de connexion avant de se terminer.

Voulez-vous changer votre mot de passe de connexion maintenant ?</translation>
    </message>
    <message>
        <source>No application could be found to open Drivers.Htm. Please open the Drivers.Htm document in the parent directory of Quellary for more information about configuring your screen driver.</source>
        <translation>Aucune application n’a été trouvée pour ouvrir Drivers.Htm. Veuillez ouvrir le document Drivers.Htm dans le dossier parent de Quellary pour en savoir plus sur la configuration de votre pilote d’écran.</translation>
    </message>
    <message>
        <source>Quellary 3, version 3.0

A desktop almanac: the picture and text of the day, the date and clock, the moon and an animation on a themed window.</source>
        <translation>Quellary 3, version 3.0

Un almanach de bureau : l’image et le texte du jour, la date et l’heure, la lune et une animation dans une fenêtre à thème.</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>samedi</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rouge :</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Vert :</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Bleu :</translation>
    </message>
    <message>
        <source>Color table: %s</source>
        <translation>Table des couleurs : %s</translation>
    </message>
    <message>
        <source>New personal day</source>
        <translation>Nouveau jour personnel</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Agendas</translation>
    </message>
    <message>
        <source>Plain black on white (saves ink)</source>
        <translation>Simplement en noir sur blanc (économise l’encre)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Refresh now</source>
        <translation>Actualiser maintenant</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Subscriptions (read only):</source>
        <translation>Abonnements (lecture seule) :</translation>
    </message>
    <message>
        <source>The day shown</source>
        <translation>Le jour affiché</translation>
    </message>
    <message>
        <source>The month</source>
        <translation>Le mois</translation>
    </message>
    <message>
        <source>What to print:</source>
        <translation>Que faut-il imprimer :</translation>
    </message>
    <message>
        <source>Add Color</source>
        <translation>Ajouter une couleur</translation>
    </message>
    <message>
        <source>Color Table</source>
        <translation>Table des couleurs</translation>
    </message>
    <message>
        <source>Color tables:</source>
        <translation>Tables des couleurs :</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>New color name:</source>
        <translation>Nom de la nouvelle couleur :</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>Add a tile (Shift: save the group under a new name)</source>
        <translation>Ajouter un carreau (Maj : enregistrer le groupe sous un nouveau nom)</translation>
    </message>
    <message>
        <source>Remove the tile (Shift: delete the group)</source>
        <translation>Retirer le carreau (Maj : supprimer le groupe)</translation>
    </message>
    <message>
        <source>Add the texture (Shift: save the group under a new name)</source>
        <translation>Ajouter la texture (Maj : enregistrer le groupe sous un nouveau nom)</translation>
    </message>
    <message>
        <source>Remove the texture (Shift: delete the group)</source>
        <translation>Retirer la texture (Maj : supprimer le groupe)</translation>
    </message>
</context>
<context>
    <name>EditThemeBox</name>
    <message>
        <source>The theme in use</source>
        <translation>Le thème utilisé</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>more than one repeating rule</source>
        <translation>plus d’une règle de répétition</translation>
    </message>
    <message>
        <source>repeats monthly</source>
        <translation>se répète chaque mois</translation>
    </message>
    <message>
        <source>repeats weekly</source>
        <translation>se répète chaque semaine</translation>
    </message>
    <message>
        <source>repeats daily</source>
        <translation>se répète chaque jour</translation>
    </message>
    <message>
        <source>repeats more often than daily</source>
        <translation>se répète plus d’une fois par jour</translation>
    </message>
    <message>
        <source>repeats every %1 years</source>
        <translation>se répète tous les %1 ans</translation>
    </message>
    <message>
        <source>falls on a weekday of the month, not on one date</source>
        <translation>tombe un jour de la semaine du mois, pas à une date</translation>
    </message>
    <message>
        <source>falls on a day counted in the year, not on one date</source>
        <translation>tombe un jour compté dans l’année, pas à une date</translation>
    </message>
    <message>
        <source>falls on more than one date a year</source>
        <translation>tombe à plus d’une date par an</translation>
    </message>
    <message>
        <source>falls on another date than its start</source>
        <translation>tombe à une autre date que son début</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>a moved or changed occurrence of a repeating event</source>
        <translation>une occurrence déplacée ou modifiée d’un événement répété</translation>
    </message>
    <message>
        <source>no usable start date</source>
        <translation>aucune date de début utilisable</translation>
    </message>
    <message>
        <source>a single appointment at a time of day, not a yearly day</source>
        <translation>un rendez-vous unique à une heure donnée, pas un jour annuel</translation>
    </message>
    <message>
        <source>the file is larger than 16 MiB</source>
        <translation>le fichier dépasse 16 Mio</translation>
    </message>
    <message>
        <source>no calendar in the file</source>
        <translation>aucun calendrier dans le fichier</translation>
    </message>
</context>
<context>
    <name>MatrixBox</name>
    <message>
        <source>Tile %1</source>
        <translation>Carreau %1</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Calendar…</source>
        <translation>&amp;Calendrier…</translation>
    </message>
    <message>
        <source>Sea&amp;rch…</source>
        <translation>&amp;Rechercher…</translation>
    </message>
    <message>
        <source>Pri&amp;nt…</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manuel</translation>
    </message>
    <message>
        <source>&amp;Theme…</source>
        <translation>&amp;Thème…</translation>
    </message>
    <message>
        <source>&amp;Personal days…</source>
        <translation>&amp;Jours personnels…</translation>
    </message>
    <message>
        <source>M&amp;usic…</source>
        <translation>M&amp;usique…</translation>
    </message>
    <message>
        <source>Calen&amp;dars…</source>
        <translation>A&amp;gendas…</translation>
    </message>
    <message>
        <source>&amp;Setup…</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>Plac&amp;ement</source>
        <translation>P&amp;lacement</translation>
    </message>
    <message>
        <source>Se&amp;lect animation…</source>
        <translation>Choisir l’a&amp;nimation…</translation>
    </message>
    <message>
        <source>Startup mana&amp;ger…</source>
        <translation>&amp;Démarrage automatique…</translation>
    </message>
    <message>
        <source>&amp;About…</source>
        <translation>À pr&amp;opos…</translation>
    </message>
    <message>
        <source>S&amp;ystem information…</source>
        <translation>Informations s&amp;ystème…</translation>
    </message>
    <message>
        <source>S&amp;how Quellary</source>
        <translation>Affic&amp;her Quellary</translation>
    </message>
    <message>
        <source>M&amp;inimize Quellary</source>
        <translation>Réduire Quell&amp;ary</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>Sta&amp;rtup manager…</source>
        <translation>&amp;Démarrage automatique…</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>The playlist is longer than any list of music: only its first %1 entries are used.</source>
        <translation>La liste de lecture est plus longue que toute liste de musique : seules ses %1 premières entrées sont utilisées.</translation>
    </message>
    <message>
        <source>The playlist MusicPlayList.txt cannot be read: no music plays from it.</source>
        <translation>La liste de lecture MusicPlayList.txt ne peut pas être lue : aucune musique n’en est jouée.</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>,</source>
        <translation>&#xa0;</translation>
    </message>
</context>
<context>
    <name>PlaceBox</name>
    <message>
        <source>Place</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>From the &amp;time zone: %1</source>
        <translation>D’après le &amp;fuseau horaire : %1</translation>
    </message>
    <message>
        <source>From the &amp;time zone (none found)</source>
        <translation>D’après le &amp;fuseau horaire (aucun trouvé)</translation>
    </message>
    <message>
        <source>&amp;City of the time-zone table:</source>
        <translation>&amp;Ville de la table des fuseaux horaires :</translation>
    </message>
    <message>
        <source>&amp;Latitude and longitude:</source>
        <translation>&amp;Latitude et longitude :</translation>
    </message>
    <message>
        <source>52.52 (north positive)</source>
        <translation>52.52 (nord positif)</translation>
    </message>
    <message>
        <source>13.40 (east positive)</source>
        <translation>13.40 (est positif)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose a city of the list.</source>
        <translation>Choisissez une ville de la liste.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>impossible d’écrire dans %1 : %2</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>impossible d’écrire : %1</translation>
    </message>
    <message>
        <source>writing %1 failed: %2</source>
        <translation>l’écriture de %1 a échoué : %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation>le PDF n’a pas pu être créé</translation>
    </message>
</context>
<context>
    <name>PrintBox</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>What to print:</source>
        <translation>Que faut-il imprimer :</translation>
    </message>
    <message>
        <source>The &amp;day shown</source>
        <translation>Le &amp;jour affiché</translation>
    </message>
    <message>
        <source>The &amp;month</source>
        <translation>Le &amp;mois</translation>
    </message>
    <message>
        <source>Plain &amp;black on white (saves ink)</source>
        <translation>Simplement en &amp;noir sur blanc (économise l’encre)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Im&amp;primer…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The page could not be printed: the printer or the file cannot be opened.</source>
        <translation>La page n’a pas pu être imprimée : l’imprimante ou le fichier ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Printing is not available: %1</source>
        <translation>Impression impossible : %1</translation>
    </message>
</context>
<context>
    <name>SaverLock</name>
    <message>
        <source>The screen lock is on, but the password cannot be checked here (%1): the screen saver runs without a lock.</source>
        <translation>Le verrouillage de l’écran est activé, mais le mot de passe ne peut pas être vérifié ici (%1) : l’économiseur d’écran fonctionne sans verrouillage.</translation>
    </message>
    <message>
        <source>the PAM library %1 cannot be loaded</source>
        <translation>la bibliothèque PAM %1 ne peut pas être chargée</translation>
    </message>
    <message>
        <source>the PAM library %1 lacks pam_start, pam_authenticate or pam_end</source>
        <translation>il manque pam_start, pam_authenticate ou pam_end à la bibliothèque PAM %1</translation>
    </message>
    <message>
        <source>PAM does not start for the service %1</source>
        <translation>PAM ne démarre pas pour le service %1</translation>
    </message>
    <message>
        <source>PAM does not start for the service %1 nor login</source>
        <translation>PAM ne démarre ni pour le service %1 ni pour login</translation>
    </message>
    <message>
        <source>the name of this user cannot be found</source>
        <translation>le nom de cet utilisateur est introuvable</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>This desktop has no system tray.</source>
        <translation>Ce bureau n’a pas de zone de notification.</translation>
    </message>
</context>
<context>
    <name>Sky</name>
    <message>
        <source>Shrove Tuesday (Pancake Day)</source>
        <translation>Mardi gras</translation>
    </message>
    <message>
        <source>Ash Wednesday</source>
        <translation>Mercredi des Cendres</translation>
    </message>
    <message>
        <source>Mothering Sunday (Mother&apos;s Day in the UK)</source>
        <translation>Mothering Sunday (fête des mères au Royaume-Uni)</translation>
    </message>
    <message>
        <source>Palm Sunday</source>
        <translation>Dimanche des Rameaux</translation>
    </message>
    <message>
        <source>Good Friday</source>
        <translation>Vendredi saint</translation>
    </message>
    <message>
        <source>Easter Sunday</source>
        <translation>Dimanche de Pâques</translation>
    </message>
    <message>
        <source>Easter Monday</source>
        <translation>Lundi de Pâques</translation>
    </message>
    <message>
        <source>Ascension Day</source>
        <translation>Ascension</translation>
    </message>
    <message>
        <source>Pentecost (Whit Sunday)</source>
        <translation>Pentecôte</translation>
    </message>
    <message>
        <source>Corpus Christi</source>
        <translation>Fête-Dieu</translation>
    </message>
    <message>
        <source>Orthodox Easter Sunday</source>
        <translation>Pâques orthodoxes</translation>
    </message>
    <message>
        <source>First Sunday of Advent</source>
        <translation>Premier dimanche de l’Avent</translation>
    </message>
    <message>
        <source>Second Sunday of Advent</source>
        <translation>Deuxième dimanche de l’Avent</translation>
    </message>
    <message>
        <source>Third Sunday of Advent</source>
        <translation>Troisième dimanche de l’Avent</translation>
    </message>
    <message>
        <source>Fourth Sunday of Advent</source>
        <translation>Quatrième dimanche de l’Avent</translation>
    </message>
    <message>
        <source>Martin Luther King Jr. Day (US)</source>
        <translation>Martin Luther King Jr. Day (États-Unis)</translation>
    </message>
    <message>
        <source>Presidents&apos; Day (US)</source>
        <translation>Presidents’ Day (États-Unis)</translation>
    </message>
    <message>
        <source>Memorial Day (US)</source>
        <translation>Memorial Day (États-Unis)</translation>
    </message>
    <message>
        <source>Labor Day (US)</source>
        <translation>Labor Day (États-Unis)</translation>
    </message>
    <message>
        <source>Columbus Day (US)</source>
        <translation>Columbus Day (États-Unis)</translation>
    </message>
    <message>
        <source>Remembrance Sunday (UK)</source>
        <translation>Remembrance Sunday (Royaume-Uni)</translation>
    </message>
    <message>
        <source>Mother&apos;s Day (US)</source>
        <translation>Fête des mères (États-Unis)</translation>
    </message>
    <message>
        <source>Father&apos;s Day (US, UK)</source>
        <translation>Fête des pères (États-Unis, Royaume-Uni)</translation>
    </message>
    <message>
        <source>Thanksgiving Day (US)</source>
        <translation>Thanksgiving (États-Unis)</translation>
    </message>
    <message>
        <source>The sun does not set today</source>
        <translation>Le soleil ne se couche pas aujourd’hui</translation>
    </message>
    <message>
        <source>The sun does not rise today</source>
        <translation>Le soleil ne se lève pas aujourd’hui</translation>
    </message>
    <message>
        <source>Sunrise %1</source>
        <translation>Lever du soleil %1</translation>
    </message>
    <message>
        <source>No sunrise</source>
        <translation>Pas de lever du soleil</translation>
    </message>
    <message>
        <source>Sunset %1</source>
        <translation>Coucher du soleil %1</translation>
    </message>
    <message>
        <source>no sunset</source>
        <translation>pas de coucher du soleil</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Jour %1</translation>
    </message>
    <message>
        <source>Spring equinox</source>
        <translation>Équinoxe de printemps</translation>
    </message>
    <message>
        <source>Summer solstice</source>
        <translation>Solstice d’été</translation>
    </message>
    <message>
        <source>Autumn equinox</source>
        <translation>Équinoxe d’automne</translation>
    </message>
    <message>
        <source>Winter solstice</source>
        <translation>Solstice d’hiver</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Daylight saving time begins: clocks go forward from %1 to %2</source>
        <translation>Début de l’heure d’été : on avance les horloges de %1 à %2</translation>
    </message>
    <message>
        <source>Daylight saving time ends: clocks go back from %1 to %2</source>
        <translation>Fin de l’heure d’été : on recule les horloges de %1 à %2</translation>
    </message>
    <message>
        <source>Clocks go forward from %1 to %2</source>
        <translation>On avance les horloges de %1 à %2</translation>
    </message>
    <message>
        <source>Clocks go back from %1 to %2</source>
        <translation>On recule les horloges de %1 à %2</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>août</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Nouvelle lune</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Premier quartier</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Pleine lune</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Dernier quartier</translation>
    </message>
    <message>
        <source>Waxing crescent</source>
        <translation>Premier croissant</translation>
    </message>
    <message>
        <source>Waxing gibbous</source>
        <translation>Gibbeuse croissante</translation>
    </message>
    <message>
        <source>Waning gibbous</source>
        <translation>Gibbeuse décroissante</translation>
    </message>
    <message>
        <source>Waning crescent</source>
        <translation>Dernier croissant</translation>
    </message>
    <message>
        <source>, %1% lit</source>
        <translation>, éclairée à %1 %</translation>
    </message>
    <message>
        <source>Full moon: %1</source>
        <translation>Pleine lune : %1</translation>
    </message>
    <message>
        <source>New moon: %1</source>
        <translation>Nouvelle lune : %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not LATITUDE,LONGITUDE</source>
        <translation>&apos;%1&apos; n’est pas LATITUDE,LONGITUDE</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not LATITUDE,LONGITUDE in decimal degrees</source>
        <translation>&apos;%1&apos; n’est pas LATITUDE,LONGITUDE en degrés décimaux</translation>
    </message>
    <message>
        <source>latitude %1 is outside -90 to 90</source>
        <translation>la latitude %1 n’est pas comprise entre -90 et 90</translation>
    </message>
    <message>
        <source>longitude %1 is outside -180 to 180</source>
        <translation>la longitude %1 n’est pas comprise entre -180 et 180</translation>
    </message>
    <message>
        <source>the time zone is not known; choose a place in Setup or give LATITUDE,LONGITUDE</source>
        <translation>le fuseau horaire est inconnu ; choisissez un lieu dans la configuration ou indiquez LATITUDE,LONGITUDE</translation>
    </message>
    <message>
        <source>no time-zone table at %1; give LATITUDE,LONGITUDE</source>
        <translation>aucune table des fuseaux horaires dans %1 ; indiquez LATITUDE,LONGITUDE</translation>
    </message>
    <message>
        <source>the time zone &apos;%1&apos; is not in %2; choose a place in Setup or give LATITUDE,LONGITUDE</source>
        <translation>le fuseau horaire &apos;%1&apos; ne figure pas dans %2 ; choisissez un lieu dans la configuration ou indiquez LATITUDE,LONGITUDE</translation>
    </message>
    <message>
        <source>the time zone &apos;%1&apos; is not in %2</source>
        <translation>le fuseau horaire &apos;%1&apos; ne figure pas dans %2</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>cannot open the file</source>
        <translation>impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>no RIFF WAVE chunk</source>
        <translation>pas de bloc RIFF WAVE</translation>
    </message>
    <message>
        <source>no fmt chunk</source>
        <translation>pas de bloc fmt</translation>
    </message>
    <message>
        <source>the format chunk is truncated</source>
        <translation>le bloc de format est tronqué</translation>
    </message>
    <message>
        <source>not PCM</source>
        <translation>pas du PCM</translation>
    </message>
    <message>
        <source>no data chunk after the format</source>
        <translation>pas de bloc de données après le format</translation>
    </message>
    <message>
        <source>the data chunk is truncated</source>
        <translation>le bloc de données est tronqué</translation>
    </message>
    <message>
        <source>not enough memory for the data chunk</source>
        <translation>pas assez de mémoire pour le bloc de données</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>échec inconnu</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Error opening file</source>
        <translation>Erreur à l’ouverture du fichier</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Erreur à la lecture du fichier</translation>
    </message>
    <message>
        <source>Memory error</source>
        <translation>Erreur de mémoire</translation>
    </message>
    <message>
        <source>Error writing file</source>
        <translation>Erreur à l’écriture du fichier</translation>
    </message>
    <message>
        <source>Quellary 3</source>
        <translation>Quellary 3</translation>
    </message>
    <message>
        <source>There has been an error displaying the manual page: no web browser could be started. Please install a web browser, or choose your default one in your desktop&apos;s settings.</source>
        <translation>Le manuel n’a pas pu être affiché : aucun navigateur web n’a pu être lancé. Veuillez installer un navigateur web ou choisir votre navigateur par défaut dans les paramètres de votre bureau.</translation>
    </message>
    <message>
        <source>Your present screen driver can display images having up to %s colours without dithering.</source>
        <translation>Votre pilote d’écran actuel peut afficher des images jusqu’à %s couleurs sans tramage.</translation>
    </message>
    <message>
        <source>You are about to display Quellary&apos;s manual document. Your web browser will open. Quellary will remain running, and you can return to it at any time through your desktop&apos;s task bar or window list.</source>
        <translation>Le manuel de Quellary va s’afficher dans votre navigateur web. Quellary reste ouvert : vous pouvez y revenir à tout moment par la barre des tâches ou la liste des fenêtres de votre bureau.</translation>
    </message>
    <message>
        <source>Quellary 3 © Brontvale. A desktop almanac for every day of the year.</source>
        <translation>Quellary 3 © Brontvale. Un almanach pour chaque jour de l’année.</translation>
    </message>
    <message>
        <source>You must exit and restart Quellary for the items you have changed to become active.</source>
        <translation>Quittez et redémarrez Quellary pour que les éléments modifiés prennent effet.</translation>
    </message>
    <message>
        <source>String table error - this application may be damaged</source>
        <translation>Erreur de la table des textes – ce programme est peut-être endommagé</translation>
    </message>
</context>
<context>
    <name>Textures</name>
    <message>
        <source>2-color fractal</source>
        <translation>Fractale à 2 couleurs</translation>
    </message>
    <message>
        <source>3-color fractal</source>
        <translation>Fractale à 3 couleurs</translation>
    </message>
    <message>
        <source>4-color fractal</source>
        <translation>Fractale à 4 couleurs</translation>
    </message>
    <message>
        <source>5-color fractal</source>
        <translation>Fractale à 5 couleurs</translation>
    </message>
    <message>
        <source>Craters</source>
        <translation>Cratères</translation>
    </message>
    <message>
        <source>Perturbation</source>
        <translation>Perturbation</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Fuzzy</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Luminous</source>
        <translation>Lumineux</translation>
    </message>
    <message>
        <source>Sphere</source>
        <translation>Sphère</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Arrière-plan :</translation>
    </message>
    <message>
        <source>Foreground #1:</source>
        <translation>Premier plan 1 :</translation>
    </message>
    <message>
        <source>Foreground #2:</source>
        <translation>Premier plan 2 :</translation>
    </message>
    <message>
        <source>Foreground #3:</source>
        <translation>Premier plan 3 :</translation>
    </message>
    <message>
        <source>Foreground #4:</source>
        <translation>Premier plan 4 :</translation>
    </message>
    <message>
        <source>Foreground #5:</source>
        <translation>Premier plan 5 :</translation>
    </message>
    <message>
        <source>Power #1:</source>
        <translation>Puissance 1 :</translation>
    </message>
    <message>
        <source>Power #2:</source>
        <translation>Puissance 2 :</translation>
    </message>
    <message>
        <source>Power #3:</source>
        <translation>Puissance 3 :</translation>
    </message>
    <message>
        <source>Power #4:</source>
        <translation>Puissance 4 :</translation>
    </message>
    <message>
        <source>Power #5:</source>
        <translation>Puissance 5 :</translation>
    </message>
    <message>
        <source>Seed #1:</source>
        <translation>Graine 1 :</translation>
    </message>
    <message>
        <source>Seed #2:</source>
        <translation>Graine 2 :</translation>
    </message>
    <message>
        <source>Seed #3:</source>
        <translation>Graine 3 :</translation>
    </message>
    <message>
        <source>Seed #4:</source>
        <translation>Graine 4 :</translation>
    </message>
    <message>
        <source>Seed #5:</source>
        <translation>Graine 5 :</translation>
    </message>
    <message>
        <source>Matrix:</source>
        <translation>Matrice :</translation>
    </message>
    <message>
        <source>Density #1:</source>
        <translation>Densité 1 :</translation>
    </message>
    <message>
        <source>Density #2:</source>
        <translation>Densité 2 :</translation>
    </message>
    <message>
        <source>Density #3:</source>
        <translation>Densité 3 :</translation>
    </message>
    <message>
        <source>Density #4:</source>
        <translation>Densité 4 :</translation>
    </message>
    <message>
        <source>Density #5:</source>
        <translation>Densité 5 :</translation>
    </message>
    <message>
        <source>Craters #1:</source>
        <translation>Cratères :</translation>
    </message>
    <message>
        <source>Depth #1:</source>
        <translation>Profondeur :</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Bulles :</translation>
    </message>
    <message>
        <source>Bubble size:</source>
        <translation>Taille bulles :</translation>
    </message>
    <message>
        <source>Bubble pwr:</source>
        <translation>Force bulles :</translation>
    </message>
    <message>
        <source>Bubble shape:</source>
        <translation>Forme bulles :</translation>
    </message>
    <message>
        <source>Perturbation:</source>
        <translation>Perturbation :</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Textures</translation>
    </message>
    <message>
        <source>Texture group</source>
        <translation>Groupe de textures</translation>
    </message>
    <message>
        <source>Texture type</source>
        <translation>Type de texture</translation>
    </message>
</context>
<context>
    <name>Tiles</name>
    <message>
        <source>Tiles</source>
        <translation>Carreaux</translation>
    </message>
    <message>
        <source>Tile group</source>
        <translation>Groupe de carreaux</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>too many arguments</source>
        <translation>trop d’arguments</translation>
    </message>
    <message>
        <source>a theme or material and an output file are needed</source>
        <translation>un thème ou un matériau et un fichier de sortie sont nécessaires</translation>
    </message>
    <message>
        <source>--size WxH is needed</source>
        <translation>--size LxH est nécessaire</translation>
    </message>
    <message>
        <source>no configuration folder (set XDG_CONFIG_HOME or HOME)</source>
        <translation>aucun dossier de configuration (définissez XDG_CONFIG_HOME ou HOME)</translation>
    </message>
    <message>
        <source>no per-user data folder (set XDG_DATA_HOME or HOME)</source>
        <translation>aucun dossier de données de l’utilisateur (définissez XDG_DATA_HOME ou HOME)</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d’écrire %1</translation>
    </message>
    <message>
        <source>there is no subscription %1</source>
        <translation>il n’y a pas d’abonnement %1</translation>
    </message>
    <message>
        <source>the password is read from standard input, not the command line</source>
        <translation>le mot de passe est lu sur l’entrée standard, pas sur la ligne de commande</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;</source>
        <translation>argument inconnu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the address holds a password; give it on standard input instead</source>
        <translation>l’adresse contient un mot de passe ; donnez-le plutôt sur l’entrée standard</translation>
    </message>
    <message>
        <source>no password on standard input</source>
        <translation>aucun mot de passe sur l’entrée standard</translation>
    </message>
    <message>
        <source>no calendar named &apos;%1&apos;; the server has:</source>
        <translation>aucun calendrier nommé &apos;%1&apos; ; le serveur a :</translation>
    </message>
    <message>
        <source>no Secret Service runs; the password is not kept and is asked at each start</source>
        <translation>aucun Secret Service ne fonctionne ; le mot de passe n’est pas conservé et est demandé à chaque démarrage</translation>
    </message>
    <message>
        <source>N is a number from &apos;calendars list&apos; (1 to %1)</source>
        <translation>N est un numéro de &apos;calendars list&apos; (1 à %1)</translation>
    </message>
    <message>
        <source>--days takes 1 to 3660</source>
        <translation>--days attend 1 à 3660</translation>
    </message>
    <message>
        <source>N is a number from &apos;calendars list&apos;</source>
        <translation>N est un numéro de &apos;calendars list&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot read the colour table %1</source>
        <translation>impossible de lire la table des couleurs %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message>
        <source>no configuration at %1; these are the defaults</source>
        <translation>aucune configuration dans %1 ; voici les valeurs par défaut</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not Key=Value with a known key (numbers from -2147483648 to 4294967295)</source>
        <translation>&apos;%1&apos; n’est pas Clé=Valeur avec une clé connue (nombres de -2147483648 à 4294967295)</translation>
    </message>
    <message>
        <source>%1 is not a readable GIF animation</source>
        <translation>%1 n’est pas une animation GIF lisible</translation>
    </message>
    <message>
        <source>frame number %1</source>
        <translation>numéro d’image %1</translation>
    </message>
    <message>
        <source>%1 has %2 frames; there is no frame %3</source>
        <translation>%1 a %2 images ; il n’y a pas d’image %3</translation>
    </message>
    <message>
        <source>no image format for the extension of %1</source>
        <translation>aucun format d’image pour l’extension de %1</translation>
    </message>
    <message>
        <source>not enough memory to compose frame %1</source>
        <translation>pas assez de mémoire pour composer l’image %1</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>%1 n’a pas pu être écrit</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>cannot read %1; left out</source>
        <translation>impossible de lire %1 ; ignoré</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message>
        <source>no per-user data folder</source>
        <translation>aucun dossier de données de l’utilisateur</translation>
    </message>
    <message>
        <source>%1 is neither a readable theme nor a material</source>
        <translation>%1 n’est ni un thème lisible ni un matériau</translation>
    </message>
    <message>
        <source>no texture %1</source>
        <translation>aucune texture %1</translation>
    </message>
    <message>
        <source>the material could not be rendered</source>
        <translation>le matériau n’a pas pu être dessiné</translation>
    </message>
    <message>
        <source>no image format for %1</source>
        <translation>aucun format d’image pour %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>no time-zone data for %1 (%2)</source>
        <translation>aucune donnée de fuseau horaire pour %1 (%2)</translation>
    </message>
    <message>
        <source>this date cannot be computed</source>
        <translation>cette date ne peut pas être calculée</translation>
    </message>
    <message>
        <source>%1 is not a readable texture group</source>
        <translation>%1 n’est pas un groupe de textures lisible</translation>
    </message>
    <message>
        <source>cannot read the theme %1</source>
        <translation>impossible de lire le thème %1</translation>
    </message>
    <message>
        <source>%1 is not a tile group</source>
        <translation>%1 n’est pas un groupe de carreaux</translation>
    </message>
    <message>
        <source>Prints the date, clock, sunrise and sunset, weekday meaning and tide, the
movable days, seasons and clock changes of the date, then the day&apos;s entry: the
personal day when there is one, else the year file&apos;s. UTF-8, wrapped to N
columns (%1 to %2; default: the terminal&apos;s width, else $COLUMNS, else 80).
Put it in ~/.bashrc or a login message for a greeting.</source>
        <translation>Affiche la date, l’heure, le lever et le coucher du soleil, le sens du jour de la
semaine et la marée, les jours mobiles, saisons et changements d’heure de la date,
puis l’entrée du jour : le jour personnel s’il y en a un, sinon celle du fichier
de l’année. En UTF-8, coupé à N colonnes (%1 à %2 ; par défaut : la largeur du
terminal, sinon $COLUMNS, sinon 80).
À mettre dans ~/.bashrc ou un message de connexion pour un salut.</translation>
    </message>
    <message>
        <source>no year file at %1; only the day information is shown</source>
        <translation>aucun fichier d’année dans %1 ; seules les informations du jour sont affichées</translation>
    </message>
    <message>
        <source>the year file&apos;s entry for this day cannot be read</source>
        <translation>l’entrée du fichier d’année pour ce jour ne peut pas être lue</translation>
    </message>
    <message>
        <source>--width takes a number from %1 to %2</source>
        <translation>--width attend un nombre de %1 à %2</translation>
    </message>
    <message>
        <source>--day takes a day index 0-365</source>
        <translation>--day attend un numéro de jour 0-365</translation>
    </message>
    <message>
        <source>%1 is not a readable year file</source>
        <translation>%1 n’est pas un fichier d’année lisible</translation>
    </message>
    <message>
        <source>entry %1 cannot be read</source>
        <translation>l’entrée %1 ne peut pas être lue</translation>
    </message>
    <message>
        <source>print a configuration file as the program would write it</source>
        <translation>afficher un fichier de configuration tel que le programme l’écrirait</translation>
    </message>
    <message>
        <source>the day&apos;s almanac for a terminal</source>
        <translation>l’almanach du jour pour un terminal</translation>
    </message>
    <message>
        <source>start with the desktop session, or not</source>
        <translation>démarrer avec la session de bureau, ou non</translation>
    </message>
    <message>
        <source>the format record of a Wave file as the player loads it</source>
        <translation>l’en-tête de format d’un fichier Wave tel que le lecteur le charge</translation>
    </message>
    <message>
        <source>the playlist entries that would play, in order</source>
        <translation>les entrées de la liste de lecture qui seraient jouées, dans l’ordre</translation>
    </message>
    <message>
        <source>the named colours of a colour table</source>
        <translation>les couleurs nommées d’une table des couleurs</translation>
    </message>
    <message>
        <source>the random theme list and which of its themes a start can pick</source>
        <translation>la liste des thèmes aléatoires et ceux qu’un démarrage peut choisir</translation>
    </message>
    <message>
        <source>the year as a PDF book</source>
        <translation>l’année en livre PDF</translation>
    </message>
    <message>
        <source>sun, moon and movable days</source>
        <translation>soleil, lune et jours mobiles</translation>
    </message>
    <message>
        <source>the calendar subscriptions</source>
        <translation>les abonnements aux calendriers</translation>
    </message>
    <message>
        <source>usage: quellary-tool GROUP COMMAND [ARGS]</source>
        <translation>usage : quellary-tool GROUPE COMMANDE [ARGUMENTS]</translation>
    </message>
    <message>
        <source>Each group also takes --help. --version prints the version.</source>
        <translation>Chaque groupe accepte aussi --help. --version affiche la version.</translation>
    </message>
    <message>
        <source>not available in this build</source>
        <translation>non disponible dans cette version</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown group &apos;%1&apos;</source>
        <translation>groupe inconnu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: %2 %3 has no day %4</source>
        <translation>&apos;%1&apos; : %2 %3 n’a pas de jour %4</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a date and time YYYY-MM-DD HH:MM:SS (years 1 to 9999)</source>
        <translation>&apos;%1&apos; n’est pas une date et heure AAAA-MM-JJ HH:MM:SS (années 1 à 9999)</translation>
    </message>
    <message>
        <source>the current theme cannot be loaded; the plain layout is used</source>
        <translation>le thème actuel ne peut pas être chargé ; la mise en page simple est utilisée</translation>
    </message>
    <message>
        <source>the theme &apos;%1&apos; cannot be loaded; the plain layout is used</source>
        <translation>le thème &apos;%1&apos; ne peut pas être chargé ; la mise en page simple est utilisée</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>page %1 sur %2</translation>
    </message>
    <message>
        <source>1 day text was too long for its page and cut: %1%2</source>
        <translation>1 texte du jour était trop long pour sa page et a été coupé : %1%2</translation>
    </message>
    <message>
        <source>%1 day texts were too long for their page and cut: %2%3</source>
        <translation>%1 textes du jour étaient trop longs pour leur page et ont été coupés : %2%3</translation>
    </message>
    <message>
        <source>%1: %2 pages</source>
        <translation>%1 : %2 pages</translation>
    </message>
    <message>
        <source>No calendar subscriptions.</source>
        <translation>Aucun abonnement à un calendrier.</translation>
    </message>
    <message>
        <source>last fetched: %1</source>
        <translation>dernière récupération : %1</translation>
    </message>
    <message>
        <source>last fetched: %1   last error: %2</source>
        <translation>dernière récupération : %1   dernière erreur : %2</translation>
    </message>
    <message>
        <source>%1  %2: %3 (last fetched: %4)</source>
        <translation>%1  %2 : %3 (dernière récupération : %4)</translation>
    </message>
    <message>
        <source>%1  %2: fetched, %3 events (%4 bytes)</source>
        <translation>%1  %2 : récupéré, %3 événements (%4 octets)</translation>
    </message>
    <message>
        <source>%1  %2: unchanged</source>
        <translation>%1  %2 : inchangé</translation>
    </message>
    <message>
        <source>%1 is not encrypted; the password would be readable on the way.
Add --allow-plain-http to send it anyway.</source>
        <translation>%1 n’est pas chiffré ; le mot de passe serait lisible en chemin.
Ajoutez --allow-plain-http pour l’envoyer quand même.</translation>
    </message>
    <message>
        <source>added %1  %2  %3  %4</source>
        <translation>ajouté %1  %2  %3  %4</translation>
    </message>
    <message>
        <source>%1  %2: fetched, %3 events</source>
        <translation>%1  %2 : récupéré, %3 événements</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>supprimé %1</translation>
    </message>
    <message>
        <source>the list is longer than any list of themes: only its first %1 names are used</source>
        <translation>la liste est plus longue que toute liste de thèmes : seuls ses %1 premiers noms sont utilisés</translation>
    </message>
    <message>
        <source>the sun and moon are computed for the years %1 to %2 only</source>
        <translation>le soleil et la lune ne sont calculés que pour les années %1 à %2</translation>
    </message>
    <message>
        <source>%1: not PCM (format %2); the player decodes it through libsndfile</source>
        <translation>%1 : pas en PCM (format %2) ; le lecteur le décode avec libsndfile</translation>
    </message>
    <message>
        <source>%1: not PCM (format %2)</source>
        <translation>%1 : pas en PCM (format %2)</translation>
    </message>
    <message>
        <source>  show  the autostart entry&apos;s path and whether it exists
  on    start Quellary 3 with the desktop session (the startup manager&apos;s &quot;Run&quot;)
  off   do not (&quot;None&quot;)
on and off also store StartupOptions in the user&apos;s %1.</source>
        <translation>  show  le chemin de l’entrée de démarrage automatique et si elle existe
  on    démarrer Quellary 3 avec la session de bureau (« Lancer » des options de démarrage)
  off   ne pas le faire (« Aucun »)
on et off enregistrent aussi StartupOptions dans le %1 de l’utilisateur.</translation>
    </message>
    <message>
        <source>Reads FILE (default: the user&apos;s %1) the way Quellary 3 reads it at start and
prints exactly what the program would write (CR LF line ends).</source>
        <translation>Lit FICHIER (par défaut : le %1 de l’utilisateur) comme Quellary 3 le lit au démarrage
et affiche exactement ce que le programme écrirait (fins de ligne CR LF).</translation>
    </message>
    <message>
        <source>Prints the date, clock, weekday meaning and tide text for the moment given, or
for now in local time. Settings start from the defaults; --set changes one
(ShowDate, ShowDayName, Clock24Hour, SupressSeconds, SupressAMPM,
ShowDayMeaning, ShowTide). The text is UTF-8 unless --raw asks for the
program&apos;s Windows-1252 bytes.</source>
        <translation>Affiche la date, l’heure, le sens du jour de la semaine et la marée pour le moment
donné, sinon pour maintenant en heure locale. Les réglages partent des valeurs par
défaut ; --set en change un (ShowDate, ShowDayName, Clock24Hour, SupressSeconds,
SupressAMPM, ShowDayMeaning, ShowTide). Le texte est en UTF-8, sauf si --raw
demande les octets Windows-1252 du programme.</translation>
    </message>
    <message>
        <source>Prints julian_date, phase_fraction (0 new, 0.5 full) and picture_index (0-29,
20 new moon, 5 full moon) for the moment given, or for now in local time.</source>
        <translation>Affiche julian_date, phase_fraction (0 nouvelle lune, 0.5 pleine lune) et picture_index
(0-29, 20 nouvelle lune, 5 pleine lune) pour le moment donné, sinon pour maintenant en
heure locale.</translation>
    </message>
    <message>
        <source>Prints sunrise, sunset, solar noon, the three twilights, the day&apos;s length,
moonrise, moonset, the moon&apos;s phase and lit fraction, the next four principal
phases and the movable days of the date. The place is the configured one
(default: the principal city of the time zone, from zone1970.tab); --place
takes decimal degrees (north and east positive) or a zone of that table, whose
clock the times are then given in. Years %1 to %2.</source>
        <translation>Affiche le lever et le coucher du soleil, le midi solaire, les trois crépuscules, la
durée du jour, le lever et le coucher de la lune, sa phase et sa part éclairée, les
quatre prochaines phases principales et les jours mobiles de la date. Le lieu est
celui de la configuration (par défaut : la ville principale du fuseau horaire, d’après
zone1970.tab) ; --place prend des degrés décimaux (nord et est positifs) ou un fuseau
de cette table, dont l’heure donne alors les heures. Années %1 à %2.</translation>
    </message>
    <message>
        <source>  prints each entry of the colour table as NAME&lt;TAB&gt;R,G,B, sorted by name;
  lines of the file that do not parse are left out, as the program does.</source>
        <translation>  affiche chaque entrée de la table des couleurs sous la forme NOM&lt;TAB&gt;R,V,B, triée
  par nom ; les lignes du fichier illisibles sont omises, comme dans le programme.</translation>
    </message>
    <message>
        <source>Prints the names of RandomThemes.txt by its reading rules, one a line, each
followed by &quot;(can be picked)&quot; when its theme file is in the Themes folder, else
&quot;(missing)&quot;. A start with &quot;Random theme on startup&quot; picks among the first kind.</source>
        <translation>Affiche les noms de RandomThemes.txt selon ses règles de lecture, un par ligne, chacun
suivi de &quot;(can be picked)&quot; si son fichier de thème est dans le dossier Themes, sinon
de &quot;(missing)&quot;. Un démarrage avec « Thème aléatoire au démarrage » choisit parmi les
premiers.</translation>
    </message>
    <message>
        <source>Prints the format record of a Wave file as the player loads it:
format F channels C rate R bytes_per_second B block_align A bits S data N
or why it does not load (exit status 1); a Wave file of another format that
libsndfile reads (float, extensible) is said to play through it.</source>
        <translation>Affiche l’en-tête de format d’un fichier Wave tel que le lecteur le charge :
format F channels C rate R bytes_per_second B block_align A bits S data N
ou pourquoi il ne se charge pas (code de sortie 1) ; d’un fichier Wave d’un autre
format que libsndfile lit (flottant, extensible), il est dit qu’il est joué par elle.</translation>
    </message>
    <message>
        <source>Prints the entries of MusicPlayList.txt that would play, in play order: the
reading rules applied and entries without a file in the Music folder left out.</source>
        <translation>Affiche les entrées de MusicPlayList.txt qui seraient jouées, dans l’ordre de lecture :
règles de lecture appliquées, entrées sans fichier dans le dossier Music omises.</translation>
    </message>
    <message>
        <source>  GROUP is a .fft file, or a name looked up in the user&apos;s folder and the defaults;
  --all prints every field, not only those the texture&apos;s type reads.</source>
        <translation>  GROUPE est un fichier .fft, ou un nom cherché dans le dossier de l’utilisateur et dans
  les valeurs par défaut ; --all affiche chaque champ, pas seulement ceux que lit le
  type de la texture.</translation>
    </message>
    <message>
        <source>  prints every field of the theme and its material as key=value lines;
  the tile image is loaded from the tile link&apos;s group when it names one.</source>
        <translation>  affiche chaque champ du thème et de son matériau en lignes clé=valeur ; l’image du
  carreau est chargée depuis le groupe du lien de carreau quand il en nomme un.</translation>
    </message>
    <message>
        <source>  GROUP is an .mtx file, or a name looked up in the user&apos;s folder and the defaults.</source>
        <translation>  GROUPE est un fichier .mtx, ou un nom cherché dans le dossier de l’utilisateur et dans
  les valeurs par défaut.</translation>
    </message>
    <message>
        <source>Writes the year (%1 to %2) as a PDF book: a title page, then for every month its
grid with the personal days and the day&apos;s sections, and a page for each day with
its picture, day information and whole text. Page numbers, an outline entry per
month, fonts embedded, text that can be searched and copied.
  --theme NAME  the theme&apos;s fonts, colours and background (a file, or a name from
                the Themes folder); default the current theme
  --plain       black on white, to save ink
  --paper       A4 (default) or US letter
  --half        two days on a page
  --months M-N  only months M to N (1 to 12)</source>
        <translation>Écrit l’année (%1 à %2) en livre PDF : une page de titre, puis pour chaque mois sa
grille avec les jours personnels et les sections du jour, et une page par jour avec
son image, ses informations et son texte entier. Numéros de page, une entrée de
sommaire par mois, polices incorporées, texte cherchable et copiable.
  --theme NOM   les polices, couleurs et fond du thème (un fichier, ou un nom du
                dossier Themes) ; par défaut le thème actuel
  --plain       noir sur blanc, pour économiser l’encre
  --paper       A4 (par défaut) ou US letter
  --half        deux jours par page
  --months M-N  seulement les mois M à N (1 à 12)</translation>
    </message>
    <message>
        <source>ADDRESS is a CalDAV server or calendar (its calendars are found from the base
address), an https:// or webcal:// iCalendar address, or a local .ics file or
folder of .ics files. With --user the password is read from standard input
(one line) and kept in the Secret Service; without one it is asked again at
each run. --allow-plain-http agrees to send it unencrypted over http://.
show prints the events of the day (or N days) from the cached copies.</source>
        <translation>ADDRESS est un serveur ou un calendrier CalDAV (ses calendriers sont trouvés depuis
l’adresse de base), une adresse iCalendar https:// ou webcal://, ou un fichier .ics
local ou un dossier de fichiers .ics. Avec --user, le mot de passe est lu sur l’entrée
standard (une ligne) et conservé dans le Secret Service ; sans lui, il est redemandé à
chaque exécution. --allow-plain-http accepte de l’envoyer non chiffré par http://.
show affiche les événements du jour (ou de N jours) depuis les copies en cache.</translation>
    </message>
    <message>
        <source>export writes every personal day as a yearly all-day event (standard output
without --out). import makes a personal day of every event that repeats
yearly on one date and of every all-day event of a single date; cancelled
events, moved occurrences of a repeating one, rules on no fixed date (every
2 years, the second Sunday of May, monthly) are skipped with the reason, and
so are single appointments at a time of day unless --single-as-yearly. A day
that already has an entry keeps it unless --overwrite; --dry-run lists what
would change and the text each file would get, in its Windows-1252 form.</source>
        <translation>export écrit chaque jour personnel comme un événement annuel sur la journée
(sur la sortie standard sans --out). import fait un jour personnel de chaque événement
qui se répète chaque année à une date et de chaque événement sur la journée d’une
seule date ; les événements annulés, les occurrences déplacées d’un événement
répété, les règles sans date fixe (tous les 2 ans, le deuxième dimanche de mai,
chaque mois) sont ignorés avec la raison, de même que les rendez-vous uniques à une
heure donnée, sauf avec --single-as-yearly. Un jour qui a déjà une entrée la garde,
sauf avec --overwrite ; --dry-run liste ce qui changerait et le texte que recevrait
chaque fichier, sous sa forme Windows-1252.</translation>
    </message>
    <message>
        <source>build   writes a year file from a source folder: NNN.txt (day index 000-365)
        or MM-DD.txt per day, an optional picture per day beside it (NNN.bmp,
        MM-DD.jpg, ...) and an optional year.txt of settings (description,
        encoding, scramble-texts, scramble-pictures, jpeg-pictures, pictures).
dump    prints DAYINDEX&lt;TAB&gt;PICTURESLOT&lt;TAB&gt;first line for every entry (slot -1
        for none), or with --day N the whole text of that entry.
search  prints the result lines &quot;DAYINDEX,first line&quot; of the entries containing
        TEXT (ASCII letters in any case).
Texts are printed as UTF-8; --raw prints the file&apos;s Windows-1252 bytes.</source>
        <translation>build   écrit un fichier d’année depuis un dossier source : NNN.txt (numéro de jour
        000-365) ou MM-DD.txt par jour, une image facultative par jour à côté (NNN.bmp,
        MM-DD.jpg, ...) et un year.txt facultatif de réglages (description,
        encoding, scramble-texts, scramble-pictures, jpeg-pictures, pictures).
dump    affiche NUMÉRO&lt;TAB&gt;EMPLACEMENT&lt;TAB&gt;première ligne pour chaque entrée
        (emplacement -1 pour aucun), ou avec --day N le texte entier de cette entrée.
search  affiche les lignes de résultat &quot;NUMÉRO,première ligne&quot; des entrées qui
        contiennent TEXTE (lettres ASCII sans égard à la casse).
Les textes sont affichés en UTF-8 ; --raw affiche les octets Windows-1252 du fichier.</translation>
    </message>
    <message>
        <source>           frame N (from 0) in the format of OUT&apos;s extension; with --composed the whole
           screen as the player shows that frame, over black</source>
        <translation>           l’image N (à partir de 0) au format de l’extension de OUT ; avec --composed
           tout l’écran tel que le lecteur montre cette image, sur fond noir</translation>
    </message>
    <message>
        <source>Formats by extension: jpg bmp gif pcx tga png.</source>
        <translation>Formats selon l’extension : jpg bmp gif pcx tga png.</translation>
    </message>
    <message>
        <source>  THEME_OR_MATERIAL  a .theme file, or a file holding one material record (729 bytes or more)
  --size WxH         the image size, e.g. 760x570
  OUT                the image to write; its extension picks the format (bmp, tga, pcx, png, ...)
  --texture G:N      make the material the texture N of the texture group G
  --tile-group FILE  take a tile material&apos;s tile from FILE instead of the current group</source>
        <translation>  THEME_OR_MATERIAL  un fichier .theme, ou un fichier contenant un enregistrement de matériau (729 octets ou plus)
  --size WxH         la taille de l’image, par ex. 760x570
  OUT                l’image à écrire ; son extension choisit le format (bmp, tga, pcx, png, ...)
  --texture G:N      fait du matériau la texture N du groupe de textures G
  --tile-group FILE  prend le carreau d’un matériau en carreaux dans FILE au lieu du groupe actuel</translation>
    </message>
    <message>
        <source>Error reading the file</source>
        <translation>Erreur à la lecture du fichier</translation>
    </message>
    <message>
        <source>Error writing the file</source>
        <translation>Erreur à l’écriture du fichier</translation>
    </message>
    <message>
        <source>Unknown image format (the extension is not jpg, bmp, gif, pcx, tga or png)</source>
        <translation>Format d’image inconnu (l’extension n’est pas jpg, bmp, gif, pcx, tga ou png)</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>plus grand que %1 Mio</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>%1, time zone %2</source>
        <translation>%1, fuseau horaire %2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>none, the sun does not set today</source>
        <translation>aucun, le soleil ne se couche pas aujourd’hui</translation>
    </message>
    <message>
        <source>none, the sun does not rise today</source>
        <translation>aucun, le soleil ne se lève pas aujourd’hui</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Lever du soleil</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Coucher du soleil</translation>
    </message>
    <message>
        <source>Solar noon</source>
        <translation>Midi solaire</translation>
    </message>
    <message>
        <source>%1 (the sun %2 deg high)</source>
        <translation>%1 (le soleil à %2 degrés)</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>toute la journée</translation>
    </message>
    <message>
        <source>Civil twilight</source>
        <translation>Crépuscule civil</translation>
    </message>
    <message>
        <source>Nautical twilight</source>
        <translation>Crépuscule nautique</translation>
    </message>
    <message>
        <source>Astronomical twilight</source>
        <translation>Crépuscule astronomique</translation>
    </message>
    <message>
        <source>Day length</source>
        <translation>Durée du jour</translation>
    </message>
    <message>
        <source>Moonrise</source>
        <translation>Lever de la lune</translation>
    </message>
    <message>
        <source>Moonset</source>
        <translation>Coucher de la lune</translation>
    </message>
    <message>
        <source>Moon phase</source>
        <translation>Phase de la lune</translation>
    </message>
    <message>
        <source>Moon lit</source>
        <translation>Lune éclairée</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Nouvelle lune</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Premier quartier</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Pleine lune</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Dernier quartier</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>(no summary)</source>
        <translation>(sans titre)</translation>
    </message>
    <message>
        <source>keep %1: a personal day of this date exists and stays as it is (--overwrite replaces it); not imported: %2</source>
        <translation>garder %1 : un jour personnel de cette date existe et reste tel quel (--overwrite le remplace) ; non importé : %2</translation>
    </message>
    <message>
        <source>replace %1 %2</source>
        <translation>remplacer %1 %2</translation>
    </message>
    <message>
        <source>add %1 %2</source>
        <translation>ajouter %1 %2</translation>
    </message>
    <message>
        <source>skip &quot;%1&quot;: %2</source>
        <translation>ignorer « %1 » : %2</translation>
    </message>
    <message>
        <source>%1 to write (dry run: nothing written)</source>
        <translation>%1 à écrire (essai : rien n’est écrit)</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 écrits</translation>
    </message>
    <message>
        <source>%1: %2, %3, %4 kept (already personal days), %5 merged into another event of the same date; skipped %6 repeating on no fixed date, %7 cancelled, %8 moved occurrences, %9</source>
        <translation>%1 : %2, %3, %4 gardés (déjà jours personnels), %5 fusionnés avec un autre événement de la même date ; ignorés : %6 répétés sans date fixe, %7 annulés, %8 occurrences déplacées, %9</translation>
    </message>
    <message>
        <source>%1 event</source>
        <translation>%1 événement</translation>
    </message>
    <message>
        <source>%1 events</source>
        <translation>%1 événements</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 jour</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 jours</translation>
    </message>
    <message>
        <source>%1 single appointments at a time of day (--single-as-yearly takes them), %2 without a usable date; %3 not in Windows-1252 became &apos;?&apos;</source>
        <translation>%1 rendez-vous uniques à une heure donnée (--single-as-yearly les prend), %2 sans date utilisable ; %3 absents de Windows-1252 sont devenus &apos;?&apos;</translation>
    </message>
    <message>
        <source>%1 single appointments at a time of day, %2 without a usable date; %3 not in Windows-1252 became &apos;?&apos;</source>
        <translation>%1 rendez-vous uniques à une heure donnée, %2 sans date utilisable ; %3 absents de Windows-1252 sont devenus &apos;?&apos;</translation>
    </message>
    <message>
        <source>%1 character</source>
        <translation>%1 caractère</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>usage: quellary-tool autostart show|on|off</source>
        <translation>usage : quellary-tool autostart show|on|off</translation>
    </message>
    <message>
        <source>usage: quellary-tool book --year YYYY --out FILE.pdf [--theme NAME] [--plain]
                          [--paper a4|letter] [--half] [--months M[-N]]</source>
        <translation>usage : quellary-tool book --year YYYY --out FILE.pdf [--theme NAME] [--plain]
                           [--paper a4|letter] [--half] [--months M[-N]]</translation>
    </message>
    <message>
        <source>usage: quellary-tool calendars list
       quellary-tool calendars add ADDRESS [--user USER] [--calendar NAME] [--name LABEL]
                                  [--allow-plain-http]
       quellary-tool calendars remove N
       quellary-tool calendars refresh [N]
       quellary-tool calendars show [--at &quot;YYYY-MM-DD[ HH:MM:SS]&quot;] [--days N]</source>
        <translation>usage : quellary-tool calendars list
        quellary-tool calendars add ADDRESS [--user USER] [--calendar NAME] [--name LABEL]
                                   [--allow-plain-http]
        quellary-tool calendars remove N
        quellary-tool calendars refresh [N]
        quellary-tool calendars show [--at &quot;YYYY-MM-DD[ HH:MM:SS]&quot;] [--days N]</translation>
    </message>
    <message>
        <source>usage: quellary-tool colours show FILE</source>
        <translation>usage : quellary-tool colours show FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool config show [FILE]</source>
        <translation>usage : quellary-tool config show [FICHIER]</translation>
    </message>
    <message>
        <source>usage: quellary-tool dayinfo [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--set Key=Value ...] [--raw]</source>
        <translation>usage : quellary-tool dayinfo [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--set Key=Value ...] [--raw]</translation>
    </message>
    <message>
        <source>usage: quellary-tool gif info FILE
       quellary-tool gif frame FILE N OUT [--composed]</source>
        <translation>usage : quellary-tool gif info FILE
        quellary-tool gif frame FILE N OUT [--composed]</translation>
    </message>
    <message>
        <source>usage: quellary-tool image info FILE
       quellary-tool image convert IN OUT</source>
        <translation>usage : quellary-tool image info FILE
        quellary-tool image convert IN OUT</translation>
    </message>
    <message>
        <source>usage: quellary-tool moon [--at &quot;YYYY-MM-DD HH:MM:SS&quot;]</source>
        <translation>usage : quellary-tool moon [--at &quot;YYYY-MM-DD HH:MM:SS&quot;]</translation>
    </message>
    <message>
        <source>usage: quellary-tool personal export [--out FILE.ics]
       quellary-tool personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]</source>
        <translation>usage : quellary-tool personal export [--out FILE.ics]
        quellary-tool personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]</translation>
    </message>
    <message>
        <source>usage: quellary-tool random show</source>
        <translation>usage : quellary-tool random show</translation>
    </message>
    <message>
        <source>usage: quellary-tool render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]</source>
        <translation>usage : quellary-tool render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]</translation>
    </message>
    <message>
        <source>usage: quellary-tool sky [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--place LAT,LON | --place ZONE]</source>
        <translation>usage : quellary-tool sky [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--place LAT,LON | --place ZONE]</translation>
    </message>
    <message>
        <source>usage: quellary-tool wav info FILE</source>
        <translation>usage : quellary-tool wav info FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool playlist show</source>
        <translation>usage : quellary-tool playlist show</translation>
    </message>
    <message>
        <source>usage: quellary-tool texture list GROUP [--all]</source>
        <translation>usage : quellary-tool texture list GROUPE [--all]</translation>
    </message>
    <message>
        <source>usage: quellary-tool theme show FILE</source>
        <translation>usage : quellary-tool theme show FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool tile list GROUP</source>
        <translation>usage : quellary-tool tile list GROUPE</translation>
    </message>
    <message>
        <source>usage: quellary-tool today [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--width N]</source>
        <translation>usage : quellary-tool today [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--width N]</translation>
    </message>
    <message>
        <source>usage: quellary-tool year build SOURCE OUT.year [--pictures DIR]
       quellary-tool year dump FILE [--day N] [--raw]
       quellary-tool year search FILE TEXT [--raw]</source>
        <translation>usage : quellary-tool year build SOURCE OUT.year [--pictures DIR]
        quellary-tool year dump FILE [--day N] [--raw]
        quellary-tool year search FILE TEXT [--raw]</translation>
    </message>
</context>
<context>
    <name>q::calqt::AddCalendarBox</name>
    <message>
        <source>Add a calendar</source>
        <translation>Ajouter un agenda</translation>
    </message>
    <message>
        <source>https://calendar.example.org/, webcal://... or a file</source>
        <translation>https://calendar.example.org/, webcal://… ou un fichier</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>Choose &amp;file...</source>
        <translation>Choisir un &amp;fichier…</translation>
    </message>
    <message>
        <source>Choose f&amp;older...</source>
        <translation>Choisir un d&amp;ossier…</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d’&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Fichier d’agenda</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics *.ICS)</source>
        <translation>Fichiers iCalendar (*.ics *.ICS)</translation>
    </message>
    <message>
        <source>Folder of calendar files</source>
        <translation>Dossier de fichiers d’agenda</translation>
    </message>
</context>
<context>
    <name>q::calqt::CalendarsBox</name>
    <message>
        <source>Calendars</source>
        <translation>Agendas</translation>
    </message>
    <message>
        <source>&amp;Subscriptions (read only):</source>
        <translation>&amp;Abonnements (lecture seule) :</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Last fetched</source>
        <translation>Dernière récupération</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Dernière erreur</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter…</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Refresh &amp;now</source>
        <translation>Actualiser &amp;maintenant</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <translation>Récupération…</translation>
    </message>
    <message>
        <source>%1 is not encrypted: the password would travel in the clear and could be read on the way. Send it anyway?</source>
        <translation>%1 n’est pas chiffré : le mot de passe circulerait en clair et pourrait être lu en chemin. L’envoyer quand même ?</translation>
    </message>
    <message>
        <source>The calendar was not added</source>
        <translation>L’agenda n’a pas été ajouté</translation>
    </message>
    <message>
        <source>Looking for calendars...</source>
        <translation>Recherche des agendas…</translation>
    </message>
    <message>
        <source>Choose calendars</source>
        <translation>Choisir les agendas</translation>
    </message>
    <message>
        <source>&amp;Calendars on the server:</source>
        <translation>A&amp;gendas sur le serveur :</translation>
    </message>
    <message>
        <source>No Secret Service runs: the password is kept until the program ends and asked at the next start.</source>
        <translation>Aucun Secret Service ne fonctionne : le mot de passe est gardé jusqu’à la fin du programme et redemandé au prochain démarrage.</translation>
    </message>
    <message>
        <source>Cannot save the list of calendars</source>
        <translation>Impossible d’enregistrer la liste des agendas</translation>
    </message>
</context>
<context>
    <name>q::calqt::Refresher</name>
    <message>
        <source>Calendars</source>
        <translation>Agendas</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is at an http:// address: its password would travel unencrypted and could be read on the way. Send it anyway?</source>
        <translation>L’agenda « %1 » est à une adresse http:// : son mot de passe circulerait sans chiffrement et pourrait être lu en chemin. L’envoyer quand même ?</translation>
    </message>
</context>
<context>
    <name>q::dayqt::CalendarBox</name>
    <message>
        <source>, personal day</source>
        <translation>, jour personnel</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
</context>
<context>
    <name>q::dayqt::SearchBox</name>
    <message>
        <source>No day contains “%1”</source>
        <translation>Aucun jour ne contient « %1 »</translation>
    </message>
</context>
<context>
    <name>q::elements::Desktop</name>
    <message>
        <source>Personal day</source>
        <translation>Jour personnel</translation>
    </message>
</context>
<context>
    <name>q::notify::ReminderCenter</name>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>Rappeler dans 10 minutes</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
</context>
<context>
    <name>q::notify::ReminderWindow</name>
    <message>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>&amp;Snooze 10 minutes</source>
        <translation>&amp;Rappeler dans 10 minutes</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>A&amp;fficher</translation>
    </message>
    <message>
        <source>&amp;Dismiss</source>
        <translation>&amp;Ignorer</translation>
    </message>
</context>
<context>
    <name>q::sound</name>
    <message>
        <source>%1 (cannot play)</source>
        <translation>%1 (illisible)</translation>
    </message>
</context>
<context>
    <name>q::sound::MusicBox</name>
    <message>
        <source>This file cannot be played: its format is not supported or it is damaged.</source>
        <translation>Ce fichier ne peut pas être lu : son format n’est pas pris en charge ou il est endommagé.</translation>
    </message>
</context>
</TS>
